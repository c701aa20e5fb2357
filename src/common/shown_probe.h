// The start-up benchmark's probe: with ZARN_EXIT_WHEN_SHOWN set, the program writes "shown"
// to its output and ends at once when its first window is exposed (mapped on the screen), so
// that a parent can time the start from the process's birth to the window. Zarn and the bare
// window it is measured against install the same probe, so both are timed the same way.
// Without the variable nothing is installed.
#pragma once

class QCoreApplication;

void InstallShownProbe(QCoreApplication& app);
