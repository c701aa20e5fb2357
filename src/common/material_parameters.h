// The parameter text a material carries in the Ini field of its library row: an INI text
// whose section "附属材料" lists the material's standard sub-materials as keys "FSCL0",
// "FSCL1", ... ("name,size text,quantity") and whose section "土石方量" names the soil
// class ("地质类型") and the pit depth ("坑深").
//
// The text is read in memory, with the rules of the profile reader; the scratch copy
// "图标\clgl.ini" is still written for whoever looks at it, but nothing reads it back, so two
// windows can never read each other's material.
#pragma once

#include <QString>
#include <vector>

inline const QString kMaterialParameterFile = QStringLiteral("图标\\clgl.ini");
inline constexpr int kMaxSubMaterials = 100;

struct SubMaterial {
    QString name, spec, quantity;
    // "name spec", the text a grid row shows for the material.
    QString text() const { return name + u' ' + spec; }
};

struct MaterialParameters {
    bool ok = true;                         // false: a sub-material value has fewer than three fields
    std::vector<SubMaterial> subMaterials;  // keys FSCL0..FSCL99 that hold a value, in number order
    QString soilClass;                      // "地质类型" of "土石方量"
};

// Every numbered key that holds a value counts, gaps included: a material whose keys are
// numbered 0, 1 and 3 has three sub-materials.
MaterialParameters ParseMaterialParameters(const QString& iniText);

// Writes the text and a line break as the scratch file "图标\clgl.ini" of appDir (GBK,
// replacing the old copy whole). False when it cannot be written; callers go on, since
// nothing depends on the copy.
bool WriteMaterialParameterFile(const QString& appDir, const QString& iniText);
