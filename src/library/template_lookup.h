// Library templates looked up by name for the length of one command. Finding, counting and
// replacing placed templates ask for the same few library files once per candidate head;
// reading each file once per command keeps a page of ten thousand templates quick, and a
// file changed on disk is seen again by the next command.
#pragma once

#include "common/element_record.h"

#include <QString>

#include <functional>
#include <map>
#include <optional>

// A library template as its file holds it: record 1 the file's head (its LineStyle the
// number of records of the file, its point 3 the reference point), record 2 the template
// head, the members after it.
struct LibraryTemplate {
    QString path;
    ElementList records;
    BoxRect frame;
    QString materialList;   // the Text of the first template head, empty when none
    int count() const { return records.Count; }
    // Records of the template itself: the file's head's LineStyle less the head record.
    int memberCount() const;
};

class TemplateLookup {
public:
    // damaged is told the path and the problem of a file that exists but cannot be read
    // whole, once per name; it may be empty.
    explicit TemplateLookup(QString appDir, std::function<void(const QString& problem)> damaged = {});

    // The template called name ("/" or "／" alike) from the sub-folders of "元素", or
    // nullptr when no sub-folder holds it or its file is damaged.
    const LibraryTemplate* find(const QString& name);
    // How many files were read so far (each name at most once).
    int filesRead() const { return filesRead_; }

private:
    QString appDir_;
    std::function<void(const QString&)> damaged_;
    std::map<QString, std::optional<LibraryTemplate>> byName_;
    int filesRead_ = 0;
};
