// A process-wide runtime of worker threads running cooperative tasks. A task runs one step at a
// time; a step that reports more work yields, and the task goes to the back of the queue, so many
// long tasks share the workers fairly. Created on first use; a child process after fork() starts
// with a fresh runtime of its own (the parent's workers do not exist there).
#pragma once

#include <memory>

namespace vantrel {

class Task {
public:
    virtual ~Task() = default;
    // One stretch of work; true when more remains (the task yields and is queued again).
    virtual bool step() = 0;
};

// Queues a task on the process's runtime, which owns it from then on.
void spawn_task(std::unique_ptr<Task> task);

}  // namespace vantrel
