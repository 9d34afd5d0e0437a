# Turns the SVG file SOURCE into STEM.png, and the settings on its root element into the one line of STEM.sprite:
# pixels per unit (data-ppu), then the left, bottom, right and top nine-slice borders (data-border).
execute_process(COMMAND ${CONVERT} --output ${STEM}.png ${SOURCE} COMMAND_ERROR_IS_FATAL ANY)

file(READ ${SOURCE} head LIMIT 2000)
set(pixels_per_unit 100)
set(border "0 0 0 0")
if(head MATCHES "data-ppu=\"([0-9.]+)\"")
    set(pixels_per_unit ${CMAKE_MATCH_1})
endif()
if(head MATCHES "data-border=\"([0-9., ]+)\"")
    string(REPLACE "," " " border ${CMAKE_MATCH_1})
endif()
file(WRITE ${STEM}.sprite "${pixels_per_unit} ${border}\n")
