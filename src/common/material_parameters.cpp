/*
 * Turns a material's parameter text into sub-materials and a soil class by running the INI look-up
 * over its GBK bytes in memory, and separately writes the same text out as a file.
 */
#include "common/material_parameters.h"

#include "common/app_paths.h"
#include "common/gbk.h"
#include "common/ini_file.h"
#include "common/whole_file.h"

#include <QDir>
#include <QFileInfo>

MaterialParameters ParseMaterialParameters(const QString& iniText) {
    MaterialParameters p;
    const QByteArray bytes = toGbk(iniText);
    const QString section = QStringLiteral("附属材料");
    for (int n = 0; n < kMaxSubMaterials; ++n) {
        const std::optional<QString> value = findIniValue(bytes, section, QStringLiteral("FSCL") + QString::number(n));
        if (!value || value->isEmpty()) continue;
        const QStringList fields = value->split(u',');
        // One short value drops the whole list and returns before the soil class is read, so check
        // ok first; fields past the third are ignored.
        if (fields.size() < 3) {
            p.ok = false;
            p.subMaterials.clear();
            return p;
        }
        p.subMaterials.push_back({fields[0], fields[1], fields[2]});
    }
    p.soilClass = findIniValue(bytes, QStringLiteral("土石方量"), QStringLiteral("地质类型")).value_or(QString());
    return p;
}

bool WriteMaterialParameterFile(const QString& appDir, const QString& iniText) {
    const QString path = resolveShippedPath(appDir, kMaterialParameterFile);
    QDir().mkpath(QFileInfo(path).absolutePath());
    return ReplaceFileWhole(path, toGbk(iniText + QStringLiteral("\r\n")));
}
