/*
 * Fetches a URL into a file and builds the time-stamped address used for the request. DownloadFile
 * stamps the address with LocalTicksNow, blocks for the answer, writes the body to a neighbouring
 * temporary file and renames that over the target. Errors are logged and not returned, so a caller
 * cannot tell from the call whether the file changed.
 */
#include "definitions/DownloadUtils.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <system_error>

#include "engine/base/http/HttpClient.h"
#include "framework/Log.h"

namespace Tavlin {

namespace {

// Ticks from 0001-01-01 to 1970-01-01.
constexpr long long UnixEpochTicks = 621355968000000000LL;
// One tick is 100 nanoseconds, so an offset of 3600 seconds adds 36000000000 ticks.
constexpr long long TicksPerSecond = 10000000LL;

}  // namespace

std::string DownloadUtils::AddressAt(const std::string& url, long long ticks) {
    return url + "?=" + std::to_string(ticks);
}

long long DownloadUtils::LocalTicksNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Seconds east of UTC, including daylight saving time when it applies; negative west of it.
    const long long offset = local.tm_gmtoff;
    const long long ticks100ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
    return UnixEpochTicks + ticks100ns + offset * TicksPerSecond;
}

void DownloadUtils::DownloadFile(const std::string& url, const std::filesystem::path& path) {
    const std::string address = AddressAt(url, LocalTicksNow());
    Corvane::Log::Debug("Downloading file! url=" + address);
    const Engine::HttpResponse response =
        Engine::HttpClient::GetBlocking(address, Engine::HttpRequestOptions{std::chrono::seconds(10)});
    if (!response.Succeeded) {
        Corvane::Log::Error("Error downloading file! url=" + address);
        return;
    }
    // Write beside the target and rename over it, so that a failed write never leaves half a file.
    std::filesystem::path temporary = path;
    // Appends to the file name without a separator: "a/b.json" becomes "a/b.json.download". Being
    // in the same directory, the rename does not have to cross file systems.
    temporary += ".download";
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream.write(response.Body.data(), static_cast<std::streamsize>(response.Body.size()));
        // Flushing before the test brings out write errors that would otherwise surface only when
        // the stream closes, after the check.
        stream.flush();
        if (!stream) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            Corvane::Log::Error("Error downloading file! url=" + address + " (cannot write " + path.string() +
                                ")");
            return;
        }
    }
    // The block above has closed the stream by now, so the complete file is on its way to the
    // target name.
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        Corvane::Log::Error("Error downloading file! url=" + address + " (cannot write " + path.string() +
                            ")");
        return;
    }
    Corvane::Log::Debug("File downloaded! path=" + path.string());
}

}  // namespace Tavlin
