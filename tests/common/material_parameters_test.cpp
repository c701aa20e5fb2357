// Invariant: a material's parameter text gives every numbered sub-material key that holds a
// value (a gap does not end the list), refuses a value of fewer than three fields, gives the
// soil class as written, and its scratch copy is written whole in GBK.
#include "common/material_parameters.h"

#include "common/gbk.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(MaterialParameters, KeysAfterAGapAreRead) {
    const MaterialParameters p = ParseMaterialParameters(
        QStringLiteral("[附属材料]\nFSCL0=横担,L63*6,2\nfscl1 = 抱箍,U16,-1\nFSCL3=底盘,DP-6,1\n[土石方量]\n地质类型=砂土\n"));
    ASSERT_TRUE(p.ok);
    ASSERT_EQ(p.subMaterials.size(), 3u);
    EXPECT_EQ(p.subMaterials[1].text(), QStringLiteral("抱箍 U16"));
    EXPECT_EQ(p.subMaterials[1].quantity, "-1");
    EXPECT_EQ(p.subMaterials[2].name, QStringLiteral("底盘"));
    EXPECT_EQ(p.soilClass, QStringLiteral("砂土"));
}

TEST(MaterialParameters, ShortValuesAndMissingKeys) {
    const MaterialParameters bad = ParseMaterialParameters(QStringLiteral("[附属材料]\nFSCL0=横担,L63*6\n"));
    EXPECT_FALSE(bad.ok);
    EXPECT_TRUE(bad.subMaterials.empty());
    const MaterialParameters none = ParseMaterialParameters(QString());
    EXPECT_TRUE(none.ok);
    EXPECT_TRUE(none.subMaterials.empty());
    EXPECT_TRUE(none.soilClass.isEmpty());
    const MaterialParameters noZero = ParseMaterialParameters(QStringLiteral("[附属材料]\nFSCL100=横担,L63*6,1\n"));
    EXPECT_TRUE(noZero.subMaterials.empty());   // keys run from 0 to 99
}

TEST(MaterialParameters, ScratchCopyIsWrittenWhole) {
    QTemporaryDir dir;
    const QString text = QStringLiteral("[附属材料]\r\nFSCL0=横担,L63*6,2");
    ASSERT_TRUE(WriteMaterialParameterFile(dir.path(), text));
    QFile f(dir.filePath(QStringLiteral("图标/clgl.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), toGbk(text + "\r\n"));
}

}  // namespace
