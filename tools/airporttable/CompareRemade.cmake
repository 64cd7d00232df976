# Writes the table again and compares it with the committed source.
execute_process(COMMAND ${GENERATOR} ${AIRPORTS} ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "generator failed: ${result}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${COMMITTED} RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "the committed airport table differs from the generated one; remake it")
endif()
