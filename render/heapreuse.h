#pragma once
// How the renderer's heap hands memory back to the system. Qt's PDF engine takes two 16 MB
// buffers for every page it writes (to compress the page's content) and frees them again.
// With the C library's defaults the heap gives them back at once and the next page faults
// them in again, about 8,000 page faults a sheet: on a 1000-sheet report a third of the
// run's processor time (1.38 s of processor time against 0.74 s with the heap kept, the
// bytes of the PDF the same). Blocks up to 32 MB come from the heap, and up to 64 MB of it
// stays when freed: the peak memory of a run is what it was, the memory after a big page
// is freed may stay with the process until it ends.

// Sets the heap up so; called once, before anything is allocated in earnest.
void keepFreedPageBuffers();
