# Runs the game built for this machine (REFERENCE) and the cross-built game (GAME, through
# EMULATOR) with the same arguments, and fails unless both exit alike and print the same bytes.
# IGNORE, when given, is a regular expression for output that may differ (wall-clock times).
#   cmake -DREFERENCE=... -DGAME=... -DEMULATOR=... -DARGS=... [-DIGNORE=...] -DOUT=dir -P this
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${REFERENCE} ${ARGS} OUTPUT_FILE ${OUT}/reference.out
                ERROR_FILE ${OUT}/reference.err RESULT_VARIABLE reference_status)
execute_process(COMMAND ${EMULATOR} ${GAME} ${ARGS} OUTPUT_FILE ${OUT}/emulated.out
                ERROR_FILE ${OUT}/emulated.err RESULT_VARIABLE emulated_status)

file(READ ${OUT}/reference.out reference)
file(READ ${OUT}/emulated.out emulated)
if(reference STREQUAL "")
    message(FATAL_ERROR "The reference run printed nothing (status ${reference_status})")
endif()
if(NOT reference_status STREQUAL emulated_status)
    message(FATAL_ERROR "Exit status ${reference_status} here, ${emulated_status} emulated")
endif()
if(DEFINED IGNORE)
    string(REGEX REPLACE "${IGNORE}" "" reference "${reference}")
    string(REGEX REPLACE "${IGNORE}" "" emulated "${emulated}")
endif()
if(NOT reference STREQUAL emulated)
    execute_process(COMMAND diff -u ${OUT}/reference.out ${OUT}/emulated.out
                    OUTPUT_VARIABLE difference)
    string(SUBSTRING "${difference}" 0 4000 difference)
    message(FATAL_ERROR "The outputs differ:\n${difference}")
endif()
string(LENGTH "${reference}" bytes)
message(STATUS "Both runs printed the same ${bytes} bytes")
