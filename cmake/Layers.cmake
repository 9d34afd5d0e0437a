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
        target_sources(${name} PRIVATE ${sources})
    endforeach()
endfunction()
