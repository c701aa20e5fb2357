// What both companion programs do before their window: the drawing path from the arguments,
// the seeded program folder and the opened companion database, with real boxes or, for
// unattended runs (ZARN_COMPANION_AUTORUN=1), messages on standard error.
#pragma once

#include "common/database.h"
#include "common/widgets/qt_prompts.h"
#include "companions/companion_base.h"
#include "companions/companion_prompts.h"

#include <QStringList>
#include <memory>

struct CompanionStart {
    CompanionContext ctx;
    std::unique_ptr<DatabaseConnection> db;
    bool autorun = false;
    StderrPrompts quiet;
    QtPrompts boxes;

    CompanionStart() = default;
    CompanionStart(const CompanionStart&) = delete;   // ctx.Ui points into this object
    CompanionStart& operator=(const CompanionStart&) = delete;
};

// False when the database cannot be opened; the message has then been shown.
bool StartCompanion(CompanionStart& start, const QStringList& arguments, const QString& installedData);
