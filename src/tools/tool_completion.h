// What a tool group's part of CommitElement decides about the work element it completed.
#pragma once

enum class CommitStep {
    Add,          // append WorkElement, repaint, reset the command
    AddNothing,   // reset the command and repaint without appending
    KeepOpen,     // nothing appended, nothing reset: the command goes on
};
