# Precompiled headers: the standard library and the Qt headers that nearly every file
# includes, compiled once per kind of target and reused by the targets of that kind.
#
# The layers that may not use widgets get only Qt Core, Gui and the standard library (a
# widget header in their set would let them use widgets without an include); the window,
# the app, the companions and the programs add Qt Widgets; the test programs add GoogleTest
# to either. A host target builds each header. The compiler accepts a header only where the
# macros it was built with are defined too, so a host links no more than the least of the
# targets that reuse its header (Qt Print Support, for one, stays out).
set(ZARN_PCH_CORE
  <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional> <string>
  <unordered_map> <utility> <variant> <vector>
  <QByteArray> <QString> <QStringList> <QDate> <QDir> <QFile> <QFileInfo> <QLockFile> <QObject>
  <QColor> <QPoint> <QPointF> <QSize> <QSizeF> <QRect> <QImage> <QPainter> <QFont> <QBrush>
  <QPen> <QRegion> <QGlyphRun>)
set(ZARN_PCH_WIDGETS ${ZARN_PCH_CORE}
  <QApplication> <QWidget> <QFrame> <QMainWindow> <QLabel> <QLineEdit> <QPushButton>
  <QToolButton> <QComboBox> <QCheckBox> <QRadioButton> <QBoxLayout> <QGridLayout>
  <QScrollBar> <QTableWidget> <QListWidget> <QMouseEvent> <QKeyEvent>)
set(ZARN_PCH_TEST_ADDITIONS <gtest/gtest.h> <QTemporaryDir> <QProcess>)
set(ZARN_PCH_CORE_TESTS ${ZARN_PCH_CORE} ${ZARN_PCH_TEST_ADDITIONS})
set(ZARN_PCH_WIDGETS_TESTS ${ZARN_PCH_WIDGETS} ${ZARN_PCH_TEST_ADDITIONS})

set(ZARN_PCH_HOST_SOURCE ${PROJECT_BINARY_DIR}/zarn_pch_host.cpp)
file(WRITE ${ZARN_PCH_HOST_SOURCE} "// Hosts a precompiled header; holds no code.\n")

# A host target for one set: an object library of one empty file that links `libraries`.
function(zarn_pch_host name headers)
  add_library(${name} OBJECT ${ZARN_PCH_HOST_SOURCE})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_precompile_headers(${name} PRIVATE ${${headers}})
endfunction()

# The sets of the layers; the test programs' hosts are made with the tests.
zarn_pch_host(zarn_pch_core ZARN_PCH_CORE Qt6::Core Qt6::Gui Qt6::Sql)
if(NOT ZARN_FUZZ_ONLY)
  zarn_pch_host(zarn_pch_widgets ZARN_PCH_WIDGETS Qt6::Widgets Qt6::Gui Qt6::Sql)
endif()

# The targets given reuse the header of host.
function(zarn_use_pch host)
  foreach(target ${ARGN})
    target_precompile_headers(${target} REUSE_FROM ${host})
  endforeach()
endfunction()
