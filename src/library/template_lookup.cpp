/*
 * Resolves template names to library files and remembers the outcome for the life of the object. A
 * missing or damaged file is remembered as well as a good one, so a later call with that name
 * neither searches the folders nor reports the damage again.
 */
#include "library/template_lookup.h"

#include "common/string_helpers.h"
#include "common/template_file.h"

int LibraryTemplate::memberCount() const {
    return records.Count >= 1 ? records[1].LineStyle - 1 : 0;
}

TemplateLookup::TemplateLookup(QString appDir, std::function<void(const QString&)> damaged)
    : appDir_(std::move(appDir)), damaged_(std::move(damaged)) {}

const LibraryTemplate* TemplateLookup::find(const QString& name) {
    const QString key = SlashToFullWidth(name);
    auto it = byName_.find(key);
    if (it == byName_.end()) {
        std::optional<LibraryTemplate> entry;
        if (auto found = LoadTemplateByName(appDir_, FullWidthToSlash(name), 0)) {
            ++filesRead_;
            if (found->loaded.ok) {
                entry = LibraryTemplate{found->path, std::move(found->loaded.records), found->loaded.frame,
                                        found->materialList};
            } else if (damaged_) {
                damaged_(TemplateFileProblem(found->path, found->loaded));
            }
        }
        // The pointer returned below stays valid while the object lives: map nodes do not move
        // when later names are added, and no entry is removed.
        it = byName_.emplace(key, std::move(entry)).first;
    }
    return it->second ? &*it->second : nullptr;
}
