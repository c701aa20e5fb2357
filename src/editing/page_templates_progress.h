// What the window's progress box says while a command changes the page's templates head by
// head: the adjust form's commands and the quantities group's batch menu both show it.
#pragma once

#include <QString>

inline const QString kPageTemplatesProgress = QStringLiteral("正在修改模板，请稍等...");
