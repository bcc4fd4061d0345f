# Builds the user guide into one HTML page with its pictures inside (as data URIs), so that
# each bundle ships a single file:
#   cmake -DCMARK=cmark -DSOURCE=docs/user-guide.md -DOUTPUT=user-guide.html -P build-user-guide.cmake

execute_process(COMMAND ${CMARK} ${SOURCE} OUTPUT_VARIABLE body RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "cmark could not convert ${SOURCE}")
endif()

get_filename_component(folder ${SOURCE} DIRECTORY)
string(REGEX MATCHALL "src=\"images/[^\"]+\\.png\"" pictures "${body}")
list(REMOVE_DUPLICATES pictures)

foreach(picture IN LISTS pictures)
    string(REGEX REPLACE "src=\"([^\"]+)\"" "\\1" path "${picture}")
    execute_process(COMMAND base64 -w 0 ${folder}/${path} OUTPUT_VARIABLE data RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "missing picture ${folder}/${path}")
    endif()
    string(REPLACE "${picture}" "src=\"data:image/png;base64,${data}\"" body "${body}")
endforeach()

file(WRITE ${OUTPUT} "<!DOCTYPE html>
<html lang=\"en\"><head><meta charset=\"utf-8\"><title>morvane user guide</title>
<style>
body { max-width: 960px; margin: 2em auto; padding: 0 1em; font-family: sans-serif; line-height: 1.5;
       background: #202020; color: #e0e0e0; }
h1, h2 { color: #5fb3b9; }
a { color: #5fb3b9; }
img { max-width: 100%; border: 1px solid #444; }
table { border-collapse: collapse; }
th, td { border: 1px solid #555; padding: 0.3em 0.6em; text-align: left; }
code { background: #303030; padding: 0 0.2em; }
</style></head><body>
${body}</body></html>
")
