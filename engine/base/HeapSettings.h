#pragma once

namespace Engine {

// Tells the C library's allocator to hand freed memory back to the system: blocks past 128 KB (texture
// pixels, decoded sounds, file contents) get their own mappings, returned whole when freed, and free
// space at the top of the heap is returned past 512 KB. Without this glibc raises its mapping threshold
// after each large free and keeps the freed blocks in the heap, so the game's resident memory grows to
// its largest moment and stays there. Called once at start-up, before anything allocates much; does
// nothing where the allocator has no such settings.
void ApplyHeapSettings();

}  // namespace Engine
