// A full disk for the tests of what a user is told then: while a FullDiskIn lives, every write
// to a file in its folder fails with ENOSPC, as on a disk with no room left. This test program
// carries its own write() for that, which passes every other write to the C library's.
#pragma once

#include <QString>

class FullDiskIn {
public:
    explicit FullDiskIn(const QString& folder);
    ~FullDiskIn();
    FullDiskIn(const FullDiskIn&) = delete;
    FullDiskIn& operator=(const FullDiskIn&) = delete;
};
