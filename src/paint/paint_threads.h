// A few threads kept for the life of the program that paint bands of a page beside the
// calling thread. Waking threads already running costs far less than starting them, or than
// handing the bands to a general pool, for paints that take a few milliseconds.
#pragma once

#include <functional>

// Threads the painter uses, the calling one included: 1 on a single core, at most 4.
int PaintThreadCount();

// Runs job(0) .. job(jobs - 1) and returns when all are done. Job k always runs on the same
// thread (job 0 and every PaintThreadCount()-th after it on the caller's), so what a job
// keeps between paints stays with one thread. Calls from several threads take turns.
void RunPaintJobs(int jobs, const std::function<void(int)>& job);
