# cmake -DSOURCE_DIR=<tree> -P check_layering.cmake
#
# Checks that the folders' include graph keeps the layers: every quoted include of a folder's
# sources names a header of the folder itself or of a layer below it, and the layers that must
# build without Qt include no Qt header. The layers, bottom up:
#
#   core; files; reports; piles and optimize (neither includes the other); render (Qt Gui); ui and
#   cli (neither includes the other); the desktop program's desktop_main.cpp over ui.
#
# Since each layer may only reach the layers listed under it here, the folders' graph has no
# circle. The tests, benchmarks and fuzzers in a folder's tests/, bench/ and fuzz/ may also include
# the test files of their own and of lower layers, and the shared test library in the top tests/;
# the libraries never include test files. A header is looked for next to the includer first, then
# across the tree by its path; where a name stands in several folders, one the includer may reach
# is taken. Fails with one line a broken rule, naming the file and the include.

cmake_minimum_required(VERSION 3.22)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<tree> -P check_layering.cmake")
endif()

# What each layer may include: itself and every layer under it.
set(reach_core core)
set(reach_files files core)
set(reach_reports reports files core)
set(reach_piles piles reports files core)
set(reach_optimize optimize reports files core)
set(reach_render render reports piles files core)
set(reach_ui ui render optimize piles reports files core)
set(reach_cli cli render optimize piles reports files core)
set(reach_desktop desktop ui render optimize piles reports files core)
set(reach_tests tests)
set(layers core files reports piles optimize render ui cli)
set(withoutQt core files reports piles optimize)

# The sources of the layers, the desktop program's entry and the shared test library; the test
# data under a data/ folder is no source.
set(sources)
foreach(layer IN LISTS layers)
    file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${layer}/*.h
         ${SOURCE_DIR}/${layer}/*.cpp)
    list(APPEND sources ${found})
endforeach()
file(GLOB found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/tests/*.h ${SOURCE_DIR}/tests/*.cpp
     ${SOURCE_DIR}/desktop_main.cpp)
list(APPEND sources ${found})
list(FILTER sources EXCLUDE REGEX "(^|/)data/")
list(SORT sources)
set(headers ${sources})
list(FILTER headers INCLUDE REGEX "\\.h$")

# The layer of a source or header: its top folder, "desktop" for the entry.
function(layer_of path out)
    if(path STREQUAL "desktop_main.cpp")
        set(${out} desktop PARENT_SCOPE)
    else()
        string(REGEX REPLACE "/.*" "" top "${path}")
        set(${out} ${top} PARENT_SCOPE)
    endif()
endfunction()

# True for test code: the shared test library and a layer's tests, benchmarks and fuzzers.
function(is_test_code path out)
    if(path MATCHES "^tests/" OR path MATCHES "^[^/]+/(tests|bench|fuzz)/")
        set(${out} TRUE PARENT_SCOPE)
    else()
        set(${out} FALSE PARENT_SCOPE)
    endif()
endfunction()

# Whether `source` may include `header`.
function(may_include source header out)
    layer_of(${source} sourceLayer)
    layer_of(${header} headerLayer)
    is_test_code(${source} sourceIsTest)
    is_test_code(${header} headerIsTest)
    set(allowed ${reach_${sourceLayer}})
    if(sourceIsTest AND NOT sourceLayer STREQUAL "tests")
        list(APPEND allowed tests)
    endif()
    if(NOT headerLayer IN_LIST allowed OR (headerIsTest AND NOT sourceIsTest))
        set(${out} FALSE PARENT_SCOPE)
    else()
        set(${out} TRUE PARENT_SCOPE)
    endif()
endfunction()

set(failures)
foreach(source IN LISTS sources)
    layer_of(${source} sourceLayer)
    get_filename_component(folder ${source} DIRECTORY)
    file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS lines)
        if(line MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z/_]*)>")
            if(sourceLayer IN_LIST withoutQt)
                list(APPEND failures
                     "${source}: #include <${CMAKE_MATCH_1}> brings Qt into ${sourceLayer}/")
            endif()
            continue()
        endif()
        if(NOT line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
            continue()
        endif()
        set(include ${CMAKE_MATCH_1})
        if(folder)
            set(beside ${folder}/${include})
        else()
            set(beside ${include})
        endif()
        cmake_path(NORMAL_PATH beside)
        if(beside IN_LIST headers)
            set(candidates ${beside})
        else()
            set(candidates ${headers})
            string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" pattern "${include}")
            list(FILTER candidates INCLUDE REGEX "(^|/)${pattern}$")
        endif()
        if(NOT candidates)
            list(APPEND failures "${source}: #include \"${include}\" names no header of the tree")
            continue()
        endif()
        set(allowed FALSE)
        set(places)
        foreach(candidate IN LISTS candidates)
            may_include(${source} ${candidate} ok)
            if(ok)
                set(allowed TRUE)
            endif()
            list(APPEND places ${candidate})
        endforeach()
        if(NOT allowed)
            list(GET candidates 0 first)
            layer_of(${first} firstLayer)
            list(JOIN places ", " places)
            if(firstLayer IN_LIST reach_${sourceLayer})
                list(APPEND failures
                     "${source}: #include \"${include}\" reaches ${places}, test code outside the tests")
            else()
                list(JOIN reach_${sourceLayer} "/, " reach)
                list(APPEND failures
                     "${source}: #include \"${include}\" reaches ${places}, outside the layers of ${sourceLayer}/ (${reach}/)"
                )
            endif()
        endif()
    endforeach()
endforeach()

list(LENGTH sources count)
if(failures)
    foreach(failure IN LISTS failures)
        message("${failure}")
    endforeach()
    list(LENGTH failures broken)
    message(FATAL_ERROR "${broken} includes break the layering (${count} files read)")
endif()
message(STATUS "The layering holds: ${count} files read")
