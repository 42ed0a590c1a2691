# The include rule of the source tree, checked on the files as they are:
#  - no file under src/ui outside src/ui/main includes the main window (ui/main/MainUnit.h); the
#    program's assembly, which puts the windows together, is src/app and may;
#  - nothing under src/engine, src/analysis, src/session, src/runtime or src/labs includes a header of Qt's
#    widget modules (Widgets, Charts, PrintSupport, OpenGLWidgets).
# Run as: cmake -DSOURCE_DIR=<tree> [-DWIDGETS_DIRS=<dir|dir>] -P CheckIncludes.cmake
# WIDGETS_DIRS are the include folders of those modules (QtWidgets/ and the like); every header
# found in them is forbidden, besides a list of the common ones for a build without Qt.

cmake_minimum_required(VERSION 3.25)

if(NOT IS_DIRECTORY "${SOURCE_DIR}/src")
  message(FATAL_ERROR "CheckIncludes: no src folder under SOURCE_DIR='${SOURCE_DIR}'")
endif()

# Every #include of File, as "<line>:<target>" in Out.
function(carb_includes File Out)
  file(READ "${File}" Text)
  # One list item per line: what a CMake list would split or join on is taken out first.
  string(REGEX REPLACE "[][;\\]" "_" Text "${Text}")
  string(REPLACE "\n" ";" Lines "${Text}")
  set(Found)
  set(Number 0)
  foreach(Line IN LISTS Lines)
    math(EXPR Number "${Number} + 1")
    if(Line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
      list(APPEND Found "${Number}:${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(${Out} "${Found}" PARENT_SCOPE)
endfunction()

set(Faults)

# The main window from the other windows.
file(GLOB_RECURSE UiFiles LIST_DIRECTORIES false RELATIVE "${SOURCE_DIR}"
  "${SOURCE_DIR}/src/ui/*.h" "${SOURCE_DIR}/src/ui/*.cpp")
foreach(File IN LISTS UiFiles)
  if(File MATCHES "^src/ui/main/")
    continue()
  endif()
  carb_includes("${SOURCE_DIR}/${File}" Includes)
  foreach(Include IN LISTS Includes)
    string(REGEX REPLACE "^[0-9]+:" "" Target "${Include}")
    if(Target MATCHES "(^|/)MainUnit\\.h$")
      string(REGEX MATCH "^[0-9]+" Number "${Include}")
      list(APPEND Faults "${File}:${Number}: includes the main window (${Target})")
    endif()
  endforeach()
endforeach()

# The widget modules from the modules that know nothing of Qt's windows.
set(WidgetHeaders
  QtWidgets QtCharts QtPrintSupport QtOpenGLWidgets
  QWidget QApplication QMainWindow QDialog QMessageBox QFileDialog QLabel QPushButton QToolButton
  QCheckBox QRadioButton QSlider QSpinBox QDoubleSpinBox QLineEdit QComboBox QGroupBox QFrame
  QMenu QMenuBar QTabBar QTabWidget QTableView QListView QTreeView QHeaderView QScrollArea
  QLayout QBoxLayout QVBoxLayout QHBoxLayout QGridLayout QFormLayout QStyle QSplitter
  QGraphicsView QGraphicsScene QAbstractButton QAbstractItemView QActionGroup QChart QChartView
  QPrinter QPrintDialog)
string(REPLACE "|" ";" WIDGETS_DIRS "${WIDGETS_DIRS}")
foreach(Dir IN LISTS WIDGETS_DIRS)
  if(IS_DIRECTORY "${Dir}")
    file(GLOB Names LIST_DIRECTORIES false RELATIVE "${Dir}" "${Dir}/*")
    list(APPEND WidgetHeaders ${Names})
  endif()
endforeach()
list(REMOVE_DUPLICATES WidgetHeaders)

set(PlainFiles)
foreach(Module engine analysis session runtime labs)
  file(GLOB_RECURSE Files LIST_DIRECTORIES false RELATIVE "${SOURCE_DIR}"
    "${SOURCE_DIR}/src/${Module}/*.h" "${SOURCE_DIR}/src/${Module}/*.cpp"
    "${SOURCE_DIR}/src/${Module}/*.in")
  list(APPEND PlainFiles ${Files})
endforeach()
foreach(File IN LISTS PlainFiles)
  carb_includes("${SOURCE_DIR}/${File}" Includes)
  foreach(Include IN LISTS Includes)
    string(REGEX REPLACE "^[0-9]+:" "" Target "${Include}")
    string(REGEX MATCH "^[0-9]+" Number "${Include}")
    if(Target MATCHES "^Qt(Widgets|Charts|PrintSupport|OpenGLWidgets)(/|$)")
      list(APPEND Faults "${File}:${Number}: includes the widget module header ${Target}")
    elseif(Target IN_LIST WidgetHeaders)
      list(APPEND Faults "${File}:${Number}: includes the widget header ${Target}")
    endif()
  endforeach()
endforeach()

list(LENGTH UiFiles UiCount)
list(LENGTH PlainFiles PlainCount)
if(UiCount EQUAL 0 OR PlainCount EQUAL 0)
  message(FATAL_ERROR "CheckIncludes: found no sources under ${SOURCE_DIR}/src")
endif()
if(Faults)
  list(LENGTH Faults FaultCount)
  list(JOIN Faults "\n" Report)
  message("${Report}")
  message(FATAL_ERROR "CheckIncludes: ${FaultCount} includes break the rule; pass a window what "
    "it uses instead of the main window, keep widgets out of the modules without Qt's windows")
endif()
message(STATUS "CheckIncludes: ${UiCount} window files and ${PlainCount} files without widgets keep the rule")
