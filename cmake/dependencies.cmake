# Defines qx_dependencies: SQLite, jsoncpp, pugixml and zlib. Linux uses the installed packages. The DLL
# links them statically, from the sources that scripts/fetch-sources.sh unpacks.
add_library(qx_dependencies INTERFACE)
find_package(Threads REQUIRED)

if(WIN32)
  set(QX_SOURCES "${PROJECT_SOURCE_DIR}/build/sources" CACHE PATH "Unpacked sources of the dependencies")
  set(ZLIB_USE_STATIC_LIBS ON)

  file(GLOB jsoncpp_sources "${QX_SOURCES}/libjsoncpp/src/lib_json/*.cpp")
  add_library(qx_bundled STATIC
    "${QX_SOURCES}/amalgamation/sqlite3.c" "${QX_SOURCES}/pugixml/src/pugixml.cpp" ${jsoncpp_sources})
  target_include_directories(qx_bundled SYSTEM PUBLIC
    "${QX_SOURCES}/amalgamation" "${QX_SOURCES}/libjsoncpp/include" "${QX_SOURCES}/pugixml/src")
  target_compile_definitions(qx_bundled PRIVATE
    SQLITE_ENABLE_FTS3 SQLITE_ENABLE_FTS4 SQLITE_ENABLE_FTS5 SQLITE_ENABLE_RTREE SQLITE_OMIT_LOAD_EXTENSION
    SQLITE_LIKE_DOESNT_MATCH_BLOBS) # as in Debian's build, so that both platforms select the same rows
  target_compile_options(qx_bundled PRIVATE -w)
  target_link_libraries(qx_dependencies INTERFACE qx_bundled)
else()
  find_package(SQLite3 REQUIRED)
  find_package(jsoncpp REQUIRED)
  find_package(pugixml REQUIRED)
  target_link_libraries(qx_dependencies INTERFACE SQLite::SQLite3 JsonCpp::JsonCpp pugixml::pugixml)
endif()

find_package(ZLIB REQUIRED)
target_link_libraries(qx_dependencies INTERFACE ZLIB::ZLIB Threads::Threads)
