# CheckIncludes.cmake run on a small tree of its own: each case is a file with one include, and
# the check must name every file that breaks the rule, at its line, and none that keeps it.
# Run as: cmake -DCHECK=<CheckIncludes.cmake> -DWORK=<empty folder of the test's own> -P ...

cmake_minimum_required(VERSION 3.25)

if(NOT CHECK OR NOT WORK)
  message(FATAL_ERROR "CheckIncludesCatches: CHECK and WORK are needed")
endif()
file(REMOVE_RECURSE "${WORK}")

# A widget header known only from the module's include folder, not from the built-in list.
file(WRITE "${WORK}/widgets/QtFancyWidgets/QFancyDial" "")
set(WidgetsDir "${WORK}/widgets/QtFancyWidgets")

# file | what comes before the include ({semi}, {lb}, {rb}: ; [ ]) | the include | breaks the rule
set(Cases
  "src/ui/chart/Bad.cpp||\"ui/main/MainUnit.h\"|yes"
  "src/ui/journal/Bad.h|#pragma once\\n|<ui/main/MainUnit.h>|yes"
  "src/ui/cycle/Spaced.cpp||  #  include \"../main/MainUnit.h\"|yes"
  "src/ui/main/Own.cpp||\"ui/main/MainUnit.h\"|no"
  "src/ui/chart/Other.cpp||\"ui/main/ReadoutAccess.h\"|no"
  "src/app/Assembly.cpp||\"ui/main/MainUnit.h\"|no"
  "src/engine/Bad.h|int A{semi} int B{lb}2{rb}{semi} // \\{semi}\\n|<QWidget>|yes"
  "src/analysis/Bad.cpp||<QtWidgets/QDialog>|yes"
  "src/session/Bad.h||\"QApplication\"|yes"
  "src/runtime/Bad.cpp||<QtCharts/QChart>|yes"
  "src/engine/Fancy.cpp||<QFancyDial>|yes"
  "src/runtime/Core.cpp||<QString>|no"
  "src/analysis/Plain.cpp||<cmath>|no"
  "src/session/Commented.cpp||// #include <QWidget>|no")

function(write_case Case)
  string(REPLACE "|" ";" Fields "${Case}")
  list(GET Fields 0 File)
  list(GET Fields 1 Before)
  list(GET Fields 2 Include)
  string(REPLACE "\\n" "\n" Before "${Before}")
  # What a CMake list cannot hold, the source text holds: semicolons, brackets, backslashes.
  string(REPLACE "{semi}" ";" Before "${Before}")
  string(REPLACE "{lb}" "[" Before "${Before}")
  string(REPLACE "{rb}" "]" Before "${Before}")
  if(Include MATCHES "^[<\"]")
    set(Include "#include ${Include}")
  endif()
  file(WRITE "${WORK}/tree/${File}" "${Before}${Include}\nint Value();\n")
endfunction()

function(run_check Out Result)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${WORK}/tree" "-DWIDGETS_DIRS=${WidgetsDir}"
            -P "${CHECK}"
    OUTPUT_VARIABLE Output ERROR_VARIABLE Output RESULT_VARIABLE Code)
  set(${Out} "${Output}" PARENT_SCOPE)
  set(${Result} "${Code}" PARENT_SCOPE)
endfunction()

set(Failures)

# Every case at once: the check fails and names exactly the files that break the rule.
foreach(Case IN LISTS Cases)
  write_case("${Case}")
endforeach()
run_check(Output Result)
if(Result EQUAL 0)
  list(APPEND Failures "the check passed a tree that breaks the rule")
endif()
foreach(Case IN LISTS Cases)
  string(REPLACE "|" ";" Fields "${Case}")
  list(GET Fields 0 File)
  list(GET Fields 1 Before)
  list(GET Fields 3 Breaks)
  # The include's line: one more than the lines written before it.
  string(REGEX MATCHALL "\\\\n" Breaks_before "${Before}")
  list(LENGTH Breaks_before Line)
  math(EXPR Line "${Line} + 1")
  string(FIND "${Output}" "${File}:${Line}: " At)
  string(FIND "${Output}" "${File}:" Anywhere)
  if(Breaks STREQUAL "yes" AND At EQUAL -1)
    list(APPEND Failures "not reported at its line ${Line}: ${File}")
  elseif(Breaks STREQUAL "no" AND NOT Anywhere EQUAL -1)
    list(APPEND Failures "reported though it keeps the rule: ${File}")
  endif()
endforeach()

# Only the files that keep the rule: the check passes.
foreach(Case IN LISTS Cases)
  string(REPLACE "|" ";" Fields "${Case}")
  list(GET Fields 0 File)
  list(GET Fields 3 Breaks)
  if(Breaks STREQUAL "yes")
    file(REMOVE "${WORK}/tree/${File}")
  endif()
endforeach()
run_check(CleanOutput CleanResult)
if(NOT CleanResult EQUAL 0)
  list(APPEND Failures "the check failed a tree that keeps the rule:\n${CleanOutput}")
endif()

if(Failures)
  list(JOIN Failures "\n" Report)
  message(FATAL_ERROR "CheckIncludesCatches:\n${Report}\nThe check said:\n${Output}")
endif()
message(STATUS "CheckIncludesCatches: every case reported as it should be")
