#pragma once

// Bytes the program holds on the heap through operator new right now.
long long LiveHeapBytes();
