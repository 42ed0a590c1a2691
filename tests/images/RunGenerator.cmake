# cmake -DGENERATOR=... -DOUTDIR=... -P RunGenerator.cmake
# Draws into an emptied folder, so a picture the generator failed to write cannot be stale.
file(REMOVE_RECURSE ${OUTDIR})
execute_process(COMMAND ${GENERATOR} ${OUTDIR} --contact-sheet ${OUTDIR}/pictures.png
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "carb-image-gen failed: ${result}")
endif()
