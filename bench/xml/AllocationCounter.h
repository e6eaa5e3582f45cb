#pragma once

// Bytes allocated through operator new and not yet freed while counting was on.
long long liveHeapBytes();

// Starts or stops the count; blocks freed while it is off are not subtracted,
// so a count spans objects made and destroyed while it is on.
void countHeapBytes(bool on);
