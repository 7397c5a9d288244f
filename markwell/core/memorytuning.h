#pragma once
// Large documents mean large buffers. Where the system faults fresh memory in page by page
// slowly, backing malloc's large blocks with transparent huge pages makes loading, wrapping
// and saving a large file several times faster. glibc reads that setting only when a
// process starts, so the program starts itself once more with it set.

// Call first thing in main(); returns only in the process that goes on (the environment is
// as it was given, so programs started later see no difference).
void preferHugePagesForLargeBlocks(char **argv);
