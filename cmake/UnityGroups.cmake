# Unity batches that do not break on file-local names.
#
# Files keep their helpers in anonymous namespaces under short names (Page,
# Book, cell()), and the headers declare names of their own; two files in one
# translation unit whose names meet would clash. kivara_unity_groups() reads
# the names each file declares at its top level (types, functions,
# variables, enumerators, macros, meta types) and those of the project
# headers it includes, and puts each file into the first batch of at most
# `size` files where none of its own names is taken and none of its headers'
# names is declared by another file, in the order the files are listed, so
# that neighbours in a folder mostly share a batch. Two different test
# support headers that declare one name keep their files apart as well. A
# clash the scan cannot see shows as a compile error naming the file; give
# the name a distinctive spelling there.

# The names `file` declares at its top level, into `out`.
function(kivara_declared_names out file)
    file(STRINGS ${file} lines REGEX
        "^(struct|class|enum|union|using|#define|Q_DECLARE_METATYPE|[A-Za-z_][^(=;]* [*&]*[A-Za-z_][A-Za-z_0-9]* *[(=[{;])")
    set(names)
    # Enumerators: of a one-line enum, and the indented "Name = value,"
    # lines of a longer one.
    file(STRINGS ${file} enum_lines REGEX "^(enum.*=|    [A-Z][A-Za-z0-9_]* = [^;]*$)")
    foreach(line ${enum_lines})
        string(REGEX MATCHALL "[A-Za-z_][A-Za-z_0-9]* =" enumerators "${line}")
        list(TRANSFORM enumerators REPLACE " =$" "")
        list(APPEND names ${enumerators})
    endforeach()
    foreach(line ${lines})
        # A named namespace opened at the top level is shared by design, and
        # a class declared ahead of its definition declares nothing new.
        if(line MATCHES "^namespace [A-Za-z_]" OR line MATCHES "^(class|struct) +[A-Za-z_][A-Za-z_0-9]*;")
            continue()
        elseif(line MATCHES "^using namespace ([A-Za-z_][A-Za-z_0-9]*)")
            # Two support namespaces pulled into one unit may both declare
            # a helper (options()); the program's own namespace may not.
            if(CMAKE_MATCH_1 STREQUAL "Report")
                continue()
            endif()
            set(name using_namespace)
        elseif(line MATCHES "^Q_DECLARE_METATYPE\\(([^)]*)\\)")
            string(MAKE_C_IDENTIFIER "meta_${CMAKE_MATCH_1}" name)
        elseif(line MATCHES "^(struct|class|union|enum class|enum|using) +([A-Za-z_][A-Za-z_0-9]*)")
            set(name ${CMAKE_MATCH_2})
        elseif(line MATCHES "^#define +([A-Za-z_][A-Za-z_0-9]*)")
            set(name ${CMAKE_MATCH_1})
        elseif(line MATCHES "^[A-Za-z_][^(=;]* [*&]*([A-Za-z_][A-Za-z_0-9]*) *[(=[{;]")
            set(name ${CMAKE_MATCH_1})
        else()
            continue()
        endif()
        list(APPEND names ${name})
    endforeach()
    list(REMOVE_DUPLICATES names)
    list(REMOVE_ITEM names namespace)
    set(${out} ${names} PARENT_SCOPE)
endfunction()

function(kivara_unity_groups target size)
    get_target_property(sources ${target} SOURCES)
    set(batch_count 0)
    set(first_open 0)
    foreach(src ${sources})
        if(NOT src MATCHES "\\.cpp$")
            continue()
        endif()
        get_source_file_property(skip ${src} SKIP_UNITY_BUILD_INCLUSION)
        get_source_file_property(definitions ${src} COMPILE_DEFINITIONS)
        get_source_file_property(includes ${src} INCLUDE_DIRECTORIES)
        if(skip OR definitions OR includes)
            continue()
        endif()

        kivara_declared_names(names ${src})
        file(STRINGS ${src} header_lines REGEX "^#include \"[^\"]*\\.h\"")
        set(header_names)
        set(header_keys)
        foreach(line ${header_lines})
            string(REGEX REPLACE "^#include \"([^\"]*)\".*" "\\1" header "${line}")
            if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${header})
                continue()
            endif()
            string(MAKE_C_IDENTIFIER "${header}" key)
            if(NOT DEFINED names_of_${key})
                kivara_declared_names(names_of_${key} ${CMAKE_SOURCE_DIR}/${header})
            endif()
            list(APPEND header_names ${names_of_${key}})
            # The program's own headers make one program and may share a
            # name; the test support headers are apart from each other.
            if(header MATCHES "^tests/")
                list(APPEND header_keys ${key})
            endif()
        endforeach()

        # The batches where one of the file's own names is declared or
        # included, or where a name of its headers is declared.
        set(taken)
        foreach(name ${names})
            list(APPEND taken ${declared_in_${name}} ${included_in_${name}})
        endforeach()
        foreach(name ${header_names})
            list(APPEND taken ${declared_in_${name}})
        endforeach()
        # Two different headers that declare one name meet in a batch too;
        # the same header included by two files does not.
        foreach(key ${header_keys})
            foreach(name ${names_of_${key}})
                foreach(other ${included_in_${name}})
                    if(NOT key IN_LIST header_of_${name}_${other})
                        list(APPEND taken ${other})
                    endif()
                endforeach()
            endforeach()
        endforeach()
        set(batch ${first_open})
        while(batch LESS batch_count)
            if(NOT batch IN_LIST taken AND size_${batch} LESS size)
                break()
            endif()
            math(EXPR batch "${batch} + 1")
        endwhile()
        if(batch EQUAL batch_count)
            math(EXPR batch_count "${batch_count} + 1")
            set(size_${batch} 0)
        endif()
        math(EXPR size_${batch} "${size_${batch}} + 1")
        foreach(name ${names})
            list(APPEND declared_in_${name} ${batch})
        endforeach()
        foreach(name ${header_names})
            list(APPEND included_in_${name} ${batch})
        endforeach()
        foreach(key ${header_keys})
            foreach(name ${names_of_${key}})
                list(APPEND header_of_${name}_${batch} ${key})
            endforeach()
        endforeach()
        while(first_open LESS batch_count AND NOT size_${first_open} LESS size)
            math(EXPR first_open "${first_open} + 1")
        endwhile()
        set_source_files_properties(${src} PROPERTIES UNITY_GROUP ${target}_${batch})
    endforeach()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()
