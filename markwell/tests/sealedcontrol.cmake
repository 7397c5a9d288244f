# QScintilla stays behind the text control: no public header of the text layer and no file of
# the layers beside or above it may include it. The text layer's private headers (*_p.h) may,
# and no file outside the text layer may include those. Run as: cmake -DSOURCE_DIR=markwell -P this file.
file(GLOB_RECURSE sources
  ${SOURCE_DIR}/core/* ${SOURCE_DIR}/tags/* ${SOURCE_DIR}/dialogs/* ${SOURCE_DIR}/shell/* ${SOURCE_DIR}/text/*.h)
list(FILTER sources EXCLUDE REGEX "/text/[^/]*_p\\.h$")
list(APPEND sources ${SOURCE_DIR}/main.cpp)
set(found 0)
foreach(f ${sources})
  file(STRINGS ${f} hits REGEX "#[ \t]*include[ \t]*[<\"]Qsci/")
  if(NOT f MATCHES "/text/")
    file(STRINGS ${f} private REGEX "#[ \t]*include[ \t]*\"[^\"]*_p\\.h\"")
    list(APPEND hits ${private})
  endif()
  if(hits)
    message("${f}: ${hits}")
    math(EXPR found "${found} + 1")
  endif()
endforeach()
if(found GREATER 0)
  message(FATAL_ERROR "${found} file(s) outside the text control include QScintilla")
endif()
list(LENGTH sources count)
message("${count} files checked, none includes QScintilla")
