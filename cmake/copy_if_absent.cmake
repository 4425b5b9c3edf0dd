# Copies SOURCE to TARGET unless TARGET already exists.
if(NOT EXISTS "${TARGET}")
  # cmake -E copy rather than file(COPY_FILE), which needs CMake 3.21.
  execute_process(COMMAND "${CMAKE_COMMAND}" -E copy "${SOURCE}" "${TARGET}"
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot copy ${SOURCE} to ${TARGET}")
  endif()
endif()
