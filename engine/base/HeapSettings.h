#pragma once

namespace Engine {

// Tells the C library's allocator to hand freed memory back to the system: blocks past 128 KB (texture
// pixels, decoded sounds, file contents) get their own mappings, returned whole when freed, and free
// space at the top of the heap is returned past 512 KB. Without this glibc raises its mapping threshold
// after each large free and keeps the freed blocks in the heap, so the game's resident memory grows to
// its largest moment and stays there. Called once at start-up, before anything allocates much; does
// nothing where the allocator has no such settings.
void ApplyHeapSettings();

// Hands free pages inside the heap back to the system. glibc returns only the free space at the top of
// its heap by itself; a large picture freed in the middle (a dropped texture) stays resident until
// something reuses it. Costs about a tenth of a millisecond, so it is for after large frees, not for
// every frame. Does nothing where the allocator cannot.
void ReturnFreeHeap();

}  // namespace Engine
