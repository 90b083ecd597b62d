/* Loads the built library at run time, finds its six functions by name and calls each. */
#include <QXDataPackageSDK.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifdef _WIN32
#include <windows.h>
#define LOAD(path) LoadLibraryA(path)
#define UNLOAD(library) FreeLibrary(library)
#define FIND(library, name) GetProcAddress(library, name)
#else
#include <dlfcn.h>
#define LOAD(path) dlopen(path, RTLD_NOW)
#define UNLOAD(library) (dlclose(library) == 0)
#define FIND(library, name) dlsym(library, name)
#endif

#define CHECK(condition)                                      \
  do {                                                        \
    if (!(condition)) {                                       \
      fprintf(stderr, "line %d: %s\n", __LINE__, #condition); \
      exit(EXIT_FAILURE);                                     \
    }                                                         \
  } while (0)

/* Declares a variable with the function's name, and the type that the header gives it. */
#define IMPORT(library, name)                                                                        \
  __typeof__(&name) name##_ = __extension__(__typeof__(&name))(void (*)(void)) FIND(library, #name); \
  CHECK(name##_ != NULL)

static int32_t Unexpected(int32_t kind, const char* text, int32_t length) {
  fprintf(stderr, "result of kind %d: %.*s\n", (int)kind, (int)length, text);
  exit(EXIT_FAILURE);
}

int main(int argc, char** argv) {
  CHECK(argc == 2);
  void* library = LOAD(argv[1]);
  CHECK(library != NULL);
  IMPORT(library, InitQXDataPackage);
  IMPORT(library, QXDataFilter);
  IMPORT(library, QXDataPackage);
  IMPORT(library, QXDataPackageEx);
  IMPORT(library, QXDataPackageNew);
  IMPORT(library, QXDataPackageStop);

  InitQXDataPackage_("no such folder", "no such folder");
  CHECK(QXDataFilter_("{", 1) == QX_FILTER_REQUEST_NOT_JSON);
  /* jsoncpp throws on these two, inside the library. */
  CHECK(QXDataFilter_("[]", 1) == QX_PARAM_ERROR);
  CHECK(QXDataPackageNew_("{\"package_type\": \"30\"}", 1, Unexpected) == QX_PARAM_ERROR);

  CHECK(QXDataFilter_("{\"package_type\": 3, \"temp_folder\": \".\"}", 1) == QX_OK);
  CHECK(QXDataPackageEx_(Unexpected, 3) == QX_PACKAGE_ERROR);
  QXDataPackageStop_();
  CHECK(QXDataPackage_(Unexpected) == QX_STOPPED);

  /* With a job still registered. */
  CHECK(UNLOAD(library));
  return EXIT_SUCCESS;
}
