# The key and the vector that saved progress is enciphered with. Changing either makes every saved value read as its
# default. They go into a header rather than onto a command line, which a failed build would print.
set(FIZZLARK_SAVE_KEY "Lk7fZz2qB9wRm4Xe" CACHE STRING "Cipher key of saved progress: 16 letters and digits")
set(FIZZLARK_SAVE_IV "5c1e9a47d03b86f2719ec4a8b62d0f53" CACHE STRING "Cipher vector of saved progress: 32 hex digits")

function(require_form setting length characters description)
    string(LENGTH "${${setting}}" actual_length)
    if(NOT actual_length EQUAL length OR NOT "${${setting}}" MATCHES "^[${characters}]+$")
        message(FATAL_ERROR "${setting} must be exactly ${length} ${description}.")
    endif()
endfunction()

require_form(FIZZLARK_SAVE_KEY 16 "A-Za-z0-9" "letters and digits")
require_form(FIZZLARK_SAVE_IV 32 "A-Fa-f0-9" "hex digits")

# Only a source that is given this folder can include the header.
set(SAVE_KEY_FOLDER ${PROJECT_BINARY_DIR}/save_key)
string(REGEX REPLACE "(..)" "0x\\1," vector_bytes "${FIZZLARK_SAVE_IV}")
file(CONFIGURE OUTPUT ${SAVE_KEY_FOLDER}/SaveKey.h CONTENT [[
#pragma once
constexpr unsigned char SaveKey[] = "${FIZZLARK_SAVE_KEY}";
constexpr unsigned char SaveVector[] = {${vector_bytes}};
]])
set_source_files_properties(src/progress/store/SecureSave.cpp PROPERTIES INCLUDE_DIRECTORIES ${SAVE_KEY_FOLDER})
