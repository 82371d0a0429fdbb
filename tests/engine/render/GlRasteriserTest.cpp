// A window whose OpenGL driver rasterises on the processor is drawn in memory instead; such a driver
// is known by the name it reports.
#include "engine/render/GlRasteriser.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(GlRasteriser, ProcessorRasterisersAreToldFromGpusByTheirNames) {
    const struct {
        const char* Name;
        bool Software;
    } drivers[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"GDI Generic", true},
        {"Mesa DRI swrast", true},
        {"Google SwiftShader", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"NVIDIA GeForce GTX 1660/PCIe/SSE2", false},
        {"Apple M1", false},
        {"", false},
    };
    for (const auto& driver : drivers)
        EXPECT_EQ(GlRasteriser::IsSoftware(driver.Name), driver.Software) << driver.Name;
}

}  // namespace
}  // namespace Engine
