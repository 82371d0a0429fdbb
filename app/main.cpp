#include <cstdio>

int main() {
    std::printf("Tavlin %s\n", TAVLIN_VERSION);
    std::printf("The game's engine is not built yet; this build only checks the tool chain.\n");
    return 0;
}
