# ctest script: the folders of the program's sources keep to their layers (see DEVELOPERS.md,
# "Layout"). Every #include of every source and header of a source folder is checked:
#   - no file outside app/ includes app/…: the main window is the roof, nothing stands on it;
#   - no file of a core library (zib_core_library) includes a widget header (<QWidget>, <QDialog>,
#     <QLabel>, any class of QtWidgets): core code is tested without windows;
#   - no file includes a library of a layer above its own, nor one beside it (another folder of
#     the same layer: two tool windows' ui libraries, two tool cores), which would let a cycle in.
# A folder with sources that has no layer below fails too: place it before adding it.
# Usage: cmake -DSOURCE_DIR=<project root> -DWIDGETS_DIR=<Qt's QtWidgets include folder>
#              -P CheckLayers.cmake

cmake_minimum_required(VERSION 3.16)

# The layers, from the bottom up: a folder's core library (zib_<folder>), and its ui library
# (zib_<folder>_ui) for the folders that have one. The tests, the benchmarks and the tools stand
# outside: they drive the whole program.
set(core_layer_base 1)
set(core_layer_pitch 2)
set(core_layer_fft 3)
set(core_layer_synth 4)
set(core_layer_intervals 5)
set(core_layer_modal 5)
set(core_layer_melody 6)
set(core_layer_tuner 6)
set(core_layer_analysis 6)
set(core_layer_midi 6)
set(ui_layer_widgets 7)
set(ui_layer_intervals 8)
set(ui_layer_modal 8)
set(ui_layer_melody 8)
set(ui_layer_tuner 8)
set(ui_layer_analysis 8)
set(ui_layer_midi 8)
set(core_layer_app 9)
set(ui_layer_app 9)

set(outside tests bench tools data cmake scripts screenshots)

if(NOT SOURCE_DIR OR NOT IS_DIRECTORY "${WIDGETS_DIR}")
    message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<root> -DWIDGETS_DIR=<QtWidgets include folder> -P CheckLayers.cmake")
endif()

# Every header of QtWidgets, by the names an #include gives it: <QLabel>, <qlabel.h>, <QtWidgets/…>.
file(GLOB widget_headers RELATIVE "${WIDGETS_DIR}" "${WIDGETS_DIR}/*")
list(LENGTH widget_headers widget_count)
if(widget_count LESS 100)
    message(FATAL_ERROR "${WIDGETS_DIR} holds ${widget_count} headers: not QtWidgets")
endif()

# The source folders: those with a CMakeLists.txt, but the ones outside the layers.
file(GLOB entries RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
set(folders)
foreach(entry IN LISTS entries)
    if(IS_DIRECTORY "${SOURCE_DIR}/${entry}" AND EXISTS "${SOURCE_DIR}/${entry}/CMakeLists.txt"
       AND NOT entry IN_LIST outside AND NOT entry MATCHES "^build")
        list(APPEND folders "${entry}")
    endif()
endforeach()

# The sources of each folder's ui library, its zib_ui_library(…) list, and of its program
# (add_executable, app/main.cpp). Everything else of the folder (its core library's sources, its
# vector kernels, its plain-data headers) is core, but in widgets/, which has no core library.
foreach(folder IN LISTS folders)
    file(READ "${SOURCE_DIR}/${folder}/CMakeLists.txt" text)
    set(ui_${folder})
    string(REGEX MATCHALL "(zib_ui_library|add_executable)\\([^)]*\\)" calls "${text}")
    foreach(call IN LISTS calls)
        string(REGEX MATCHALL "[A-Za-z0-9_]+\\.cpp" sources "${call}")
        foreach(source IN LISTS sources)
            string(REGEX REPLACE "\\.cpp$" "" name "${source}")
            list(APPEND ui_${folder} "${name}")
        endforeach()
    endforeach()
endforeach()

# The layer key ("core:<folder>" or "ui:<folder>") of the file <name>.cpp/.h of folder.
function(part_of folder name result)
    if(folder STREQUAL "widgets" OR name IN_LIST ui_${folder})
        set(${result} "ui:${folder}" PARENT_SCOPE)
    else()
        set(${result} "core:${folder}" PARENT_SCOPE)
    endif()
endfunction()

function(layer_of key result)
    string(REPLACE ":" "_layer_" variable "${key}")
    set(${result} "${${variable}}" PARENT_SCOPE)
endfunction()

set(faults 0)
macro(fault text)
    message("${text}")
    math(EXPR faults "${faults} + 1")
endmacro()

foreach(folder IN LISTS folders)
    file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.h")
    if(files AND NOT DEFINED core_layer_${folder} AND NOT DEFINED ui_layer_${folder})
        fault("${folder}/: a folder of sources without a layer: place it in cmake/CheckLayers.cmake and DEVELOPERS.md")
        continue()
    endif()
    foreach(file IN LISTS files)
        get_filename_component(name "${file}" NAME_WE)
        part_of("${folder}" "${name}" own)
        layer_of("${own}" own_layer)
        file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" included "${line}")
            if(line MATCHES "include[ \t]*<")
                # A system or Qt header: only widgets matter, and only to core code.
                string(REGEX REPLACE "^QtWidgets/" "" class "${included}")
                if(own MATCHES "^core:" AND (included MATCHES "^QtWidgets" OR class IN_LIST widget_headers))
                    fault("${file}: includes <${included}>, a widget header, in the core library of ${folder}/")
                endif()
                continue()
            endif()
            if(NOT included MATCHES "^([a-z0-9_]+)/([A-Za-z0-9_]+)\\.h$")
                continue() # a file of its own folder by a relative name (a kernel's loop, a moc file)
            endif()
            set(target_folder "${CMAKE_MATCH_1}")
            set(target_name "${CMAKE_MATCH_2}")
            if(target_folder STREQUAL "app" AND NOT folder STREQUAL "app")
                fault("${file}: includes ${included}: no file outside app/ includes app/")
                continue()
            endif()
            if(NOT target_folder IN_LIST folders)
                fault("${file}: includes ${included}, of ${target_folder}/, which is no source folder")
                continue()
            endif()
            part_of("${target_folder}" "${target_name}" target)
            layer_of("${target}" target_layer)
            if(target_layer STREQUAL "")
                continue() # the folder's own fault, told once above
            endif()
            string(REPLACE ":" " library of " own_text "${own}")
            string(REPLACE ":" " library of " target_text "${target}")
            if(target_folder STREQUAL folder)
                # Its own folder: the ui library uses the core one, never the other way.
                if(own_layer LESS target_layer)
                    fault("${file}: includes ${included}: the ${own_text}/ includes the ui library of its folder")
                endif()
            elseif(own_layer LESS target_layer)
                fault("${file}: includes ${included}: the ${own_text}/ (layer ${own_layer}) includes the ${target_text}/ above it (layer ${target_layer})")
            elseif(own_layer EQUAL target_layer)
                fault("${file}: includes ${included}: the ${own_text}/ includes the ${target_text}/ beside it (both layer ${own_layer})")
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults GREATER 0)
    message(FATAL_ERROR "${faults} include(s) against the layers (DEVELOPERS.md, \"Layout\")")
endif()
list(LENGTH folders count)
message(STATUS "${count} source folders: every include keeps to its layer")
