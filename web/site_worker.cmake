# Writes the site's service worker: the list of every file in the site, and a
# cache name made from their hashes, so that any change to any file is a new
# version. Run by the build once the site's files are made:
#   cmake -DSITE=folder -DTEMPLATE=service_worker.js -P site_worker.cmake
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files service_worker.js)
list(SORT files)
set(hashes "")
set(names "")
foreach(f IN LISTS files)
    file(SHA256 ${SITE}/${f} hash)
    string(APPEND hashes "${f} ${hash}\n")
    list(APPEND names "\"${f}\"")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 SITE_VERSION)
list(JOIN names ", " SITE_FILES)
configure_file(${TEMPLATE} ${SITE}/service_worker.js @ONLY)
