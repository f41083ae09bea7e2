#pragma once
// What every fuzz target shares: the platform started once, on Qt's offscreen
// platform, with message boxes answered at once and Qt's warnings kept quiet.

// Call from LLVMFuzzerInitialize.
void StartFuzzPlatform(int* argc, char*** argv);
