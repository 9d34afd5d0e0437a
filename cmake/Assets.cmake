# Bakes assets/ into the folder of that name beside the program: SVG becomes PNG, the rest and the fonts are copied.
set(BAKED_ASSETS ${PROJECT_BINARY_DIR}/assets)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_file(DISPLAY_FONT Quicksand-Bold.ttf PATHS /usr/share/fonts/truetype/quicksand REQUIRED)
find_file(SYMBOL_FONT Symbola_hint.ttf PATHS /usr/share/fonts/truetype/ancient-scripts REQUIRED)

set(baked_files)

macro(copy_asset source name)
    add_custom_command(OUTPUT ${BAKED_ASSETS}/${name} DEPENDS ${source} COMMENT "Copying ${name}" VERBATIM
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${BAKED_ASSETS}/${name})
    list(APPEND baked_files ${BAKED_ASSETS}/${name})
endmacro()

macro(bake_picture source name)
    set(stem ${BAKED_ASSETS}/${name})
    set(script ${PROJECT_SOURCE_DIR}/cmake/BakePicture.cmake)
    add_custom_command(OUTPUT ${stem}.png ${stem}.sprite DEPENDS ${source} ${script} COMMENT "Baking ${name}" VERBATIM
        COMMAND ${CMAKE_COMMAND} -DCONVERT=${RSVG_CONVERT} -DSOURCE=${source} -DSTEM=${stem} -P ${script})
    list(APPEND baked_files ${stem}.png ${stem}.sprite)
endmacro()

copy_asset(${DISPLAY_FONT} Fonts/Display.ttf)
copy_asset(${SYMBOL_FONT} Fonts/Symbols.ttf)

file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/assets ${PROJECT_SOURCE_DIR}/assets/*)
foreach(asset IN LISTS asset_files)
    if(asset MATCHES "^(.*)\\.svg$")
        bake_picture(${PROJECT_SOURCE_DIR}/assets/${asset} ${CMAKE_MATCH_1})
    else()
        copy_asset(${PROJECT_SOURCE_DIR}/assets/${asset} ${asset})
    endif()
endforeach()

# What was removed from assets/ must not live on in the baked folder.
file(GLOB_RECURSE stale_files ${BAKED_ASSETS}/*)
list(REMOVE_ITEM stale_files ${baked_files})
if(stale_files)
    file(REMOVE ${stale_files})
endif()

add_custom_target(baked_assets ALL DEPENDS ${baked_files})
