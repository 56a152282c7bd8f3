# cmake -DOUT=Sound.dll -DCLIPS="clip440.wav;..." -P make_sample_clips.cmake
# Makes one short tone per clip with sox (22,050 Hz, 16-bit mono, no dither,
# so the bytes are the same every time; the tone is in the name) and joins the
# clips into OUT, a few filler bytes before each as in the game's container.
foreach(clip ${CLIPS})
  string(REGEX MATCH "[0-9]+\\.wav$" tone "${clip}")
  string(REPLACE ".wav" "" tone "${tone}")
  execute_process(COMMAND sox -D -n -r 22050 -b 16 -c 1 ${clip} synth 0.15 sine ${tone} vol 0.5
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "sox failed for ${clip}")
  endif()
endforeach()
file(WRITE ${OUT}.filler "MZ")
set(parts "")
foreach(clip ${CLIPS})
  list(APPEND parts ${OUT}.filler ${clip})
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${parts} OUTPUT_FILE ${OUT} RESULT_VARIABLE status)
file(REMOVE ${OUT}.filler)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot join the clips into ${OUT}")
endif()
