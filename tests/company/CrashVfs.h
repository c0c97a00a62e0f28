#pragma once

// A SQLite VFS of the tests over the system's own, the default of the process once installed, so
// that Qt's SQLite connections open their files through it. Armed, it counts the sync points (each
// sync of a file and each deletion of one) and keeps, per file, what the file held at its last sync
// and the writes since. At the chosen sync point it stops as a power loss would: every file is put
// back to its state at its last sync with none, or a random part, of the later writes, and from then
// on every write, sync, deletion and read fails, so that nothing the dying connection does reaches
// the files. The disk itself is never asked to sync: the VFS's record says what a sync made safe.
namespace crash_vfs {

enum class Loss {
    AllUnsynced,     // every write since a file's last sync is lost
    RandomUnsynced,  // each of them is kept or lost at random
};

// Registers the VFS as the default once; true when it is (SQLite linked as a shared library, the
// same one the Qt driver uses).
bool install();
// Files opened through the VFS so far.
int filesOpened();

// Counts sync points from now on and stops at point `crashAt` (1-based; 0 never stops).
void arm(int crashAt, Loss loss = Loss::AllUnsynced, unsigned seed = 0);
// Whether the armed change was stopped.
bool crashed();
// Back to passing everything through; returns the sync points counted while armed.
int disarm();

}  // namespace crash_vfs
