option(FIZZLARK_BUNDLE "Compile the sources of each folder as one, which makes a clean build several times quicker" ON)

# add_sources(<target> <file>...)
#
# Sources that have properties of their own at this point are always compiled alone. The others may be bundled, so the
# names that a source keeps to itself must differ from those of its neighbours.
function(add_sources target)
    set(bundles)
    foreach(source IN LISTS ARGN)
        get_source_file_property(own_options ${source} COMPILE_OPTIONS)
        get_source_file_property(own_includes ${source} INCLUDE_DIRECTORIES)
        if(NOT FIZZLARK_BUNDLE OR own_options OR own_includes)
            target_sources(${target} PRIVATE ${source})
            continue()
        endif()
        cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE in_project)
        cmake_path(GET in_project PARENT_PATH folder)
        string(MAKE_C_IDENTIFIER ${folder} bundle)
        # A relative path lets checkouts share a compiler cache.
        cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${PROJECT_BINARY_DIR}/bundles)
        string(APPEND text_of_${bundle} "#include \"${source}\"\n")
        list(APPEND bundles ${bundle})
    endforeach()

    list(REMOVE_DUPLICATES bundles)
    foreach(bundle IN LISTS bundles)
        set(file ${PROJECT_BINARY_DIR}/bundles/${bundle}.cpp)
        file(CONFIGURE OUTPUT ${file} CONTENT "${text_of_${bundle}}")
        target_sources(${target} PRIVATE ${file})
        # GCC takes a bundled source for a header, where an unnamed namespace would be a mistake.
        set_source_files_properties(${file} PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
    endforeach()
endfunction()

# add_layer(<name> FOLDERS <folder>...)
#
# A library of all the sources in those folders. Its include path holds links to them and to nothing else, so
# including a header of a layer that it does not link fails to build.
function(add_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 layer "" "" FOLDERS)
    set(include_dir ${PROJECT_BINARY_DIR}/include/${name})
    file(MAKE_DIRECTORY ${include_dir})
    add_library(${name} STATIC)
    target_include_directories(${name} PUBLIC ${include_dir})
    foreach(folder IN LISTS layer_FOLDERS)
        cmake_path(GET folder FILENAME folder_name)
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${include_dir}/${folder_name} SYMBOLIC)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
        add_sources(${name} ${sources})
    endforeach()
endfunction()
