# Runs the test host's render on preset files made to hang, crash or exhaust a careless reader.
# Each run must end within a second, with a message and a non-zero exit code.
#   cmake -DHOST=ZoltTestHost -DPLUGIN=Zolt.vst3 -DWORK=folder -P HostilePresets.cmake
# WORK is emptied, filled with the files and removed again.
foreach(variable HOST PLUGIN WORK)
    if(NOT ${variable})
        message(FATAL_ERROR "${variable} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# 100,000 nested elements: JUCE's parser recurses once per level and overflows the stack.
string(REPEAT "<a>" 100000 opening)
string(REPEAT "</a>" 100000 closing)
file(WRITE "${WORK}/deep.mrlx" "<?xml version=\"1.0\"?><Parameters pluginID=\"Zolt\">${opening}${closing}</Parameters>\n")
# A processing instruction inside an element followed by text: JUCE's parser never returns.
file(WRITE "${WORK}/instruction.mrlx"
    "<?xml version=\"1.0\"?><Parameters pluginID=\"Zolt\"><a><?x y?>t</a></Parameters>\n")
# A device that reports a size of 0 and never ends.
file(CREATE_LINK /dev/zero "${WORK}/zero.mrlx" SYMBOLIC)
# A FIFO without a writer: opening it for reading blocks.
execute_process(COMMAND mkfifo "${WORK}/fifo.mrlx" RESULT_VARIABLE made)
if(NOT made EQUAL 0)
    message(FATAL_ERROR "mkfifo failed")
endif()

set(failures 0)
foreach(name deep instruction zero fifo)
    execute_process(
        COMMAND "${HOST}" render --plugin "${PLUGIN}" --preset "${WORK}/${name}.mrlx" --out "${WORK}/${name}.wav"
        TIMEOUT 1
        RESULT_VARIABLE result
        OUTPUT_VARIABLE output
        ERROR_VARIABLE errors)
    string(STRIP "${errors}" errors)
    if(NOT result MATCHES "^[0-9]+$")
        message(SEND_ERROR "${name}.mrlx: ${result}")
        math(EXPR failures "${failures} + 1")
    elseif(result EQUAL 0 OR NOT errors MATCHES "could not read the preset")
        message(SEND_ERROR "${name}.mrlx: exit code ${result}, message '${errors}'")
        math(EXPR failures "${failures} + 1")
    else()
        message(STATUS "${name}.mrlx: exit code ${result}: ${errors}")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
if(failures GREATER 0)
    message(FATAL_ERROR "${failures} of the hostile presets were not refused in time")
endif()
