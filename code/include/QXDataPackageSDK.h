/* QXDataPackageSDK turns the app databases of an iOS backup or an Android dump into JSON.
 *
 * Order.      Call InitQXDataPackage first. Then, for each package type, either call QXDataFilter one or
 *             more times followed by QXDataPackage or QXDataPackageEx, or call QXDataPackageNew once.
 *             InitQXDataPackage may be called again, between jobs, to start afresh.
 * Ownership.  Every text is UTF-8 and ends in a zero byte. The library keeps no pointer that it is given.
 *             A result text is lent to the callback and is gone when the callback returns. The temporary
 *             folder must exist; it and all that is written into it belong to the host.
 * Threads.    The library starts none: everything, the callback included, runs on the caller's thread.
 *             QXDataPackageStop may be called from any thread at any time, and QXDataFilter from several
 *             at once. Let the filter calls of a type return before packaging it.
 * Codes.      0 is success; the others are listed below. A result can arrive together with a failure code:
 *             it then holds what could be read. No exception leaves the library.
 */
#ifndef QX_DATA_PACKAGE_SDK_H
#define QX_DATA_PACKAGE_SDK_H

#include <stdint.h>

#if !defined(QX_BUILDING_LIBRARY)
#define QX_API
#elif defined(_WIN32)
#define QX_API __declspec(dllexport)
#else
#define QX_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

enum {
  QX_OK = 0,
  QX_FILTER_REQUEST_NOT_JSON = -1,    /* QXDataFilter: the request is not JSON */
  QX_PARAM_ERROR = 1100,              /* a bad argument or request, or a missing source */
  QX_JOB_DONE_OR_HANDLE_ERROR = 1101, /* the type is packaged already, or holds another phone's job; the
                                         scan of type 29 failed */
  QX_LOAD_CONFIG_ERROR = 1102,        /* the configuration database lacks its tables */
  QX_ANALYSE_ERROR = 1103,            /* the analysis failed, or an output file could not be written */
  QX_JSON_PARSE_ERROR = 1104,         /* QXDataPackageNew: the request is not JSON */
  QX_OPEN_DB_ERROR = 1105,            /* a source is not a database that opens */
  QX_SQL_PREPARE_ERROR = 1106,        /* a source has a schema that the library does not know */
  QX_SQL_BIND_ERROR = 1107,           /* a value could not be bound to a query */
  QX_SQL_STEP_ERROR = 1108,           /* a source is damaged, or a write to its copy failed */
  QX_PLIST_PARSE_ERROR = 1109,        /* a property list could not be read */
  QX_FILTER_ERROR = 1110,             /* the second copies could not be merged; the log says why */
  QX_STOPPED = 1111,                  /* QXDataPackageStop ended the work */
  QX_PACKAGE_ERROR = 1112             /* a job failed (the log says why), or there is no such job */
};

/* Receives one result: its kind, which is not the package type, and `length` bytes of JSON. The answer is
 * ignored. */
typedef int32_t (*PackageResultCallback)(int32_t kind, const char* text, int32_t length);

/* Opens "QXDataPackage.log" in `logFolder`, takes `configFolder` as the home of "QXDataConfiger.db",
 * forgets every job of QXDataFilter and lifts a stop of those jobs. A later call does the same with its own
 * folders. Does nothing when either argument is null. */
QX_API void InitQXDataPackage(const char* logFolder, const char* configFolder);

/* Registers or updates the job of one package type (0 to 29), copies the files that `request` names into
 * its temporary folder and merges the second copies. Types 1, 10 and 29 have nothing to package on this
 * road: their job is registered, and packaging it answers 1112. A type holds one job until QXDataPackageEx
 * packages it or InitQXDataPackage runs: a request that names other primary files answers 1101. `length`
 * only has to be non-zero. */
QX_API int32_t QXDataFilter(const char* request, int32_t length);

/* Packages every ready job, with one callback each. A job that fails stays ready and does not keep the
 * others from running. */
QX_API int32_t QXDataPackage(PackageResultCallback callback);

/* Packages the job of one type, if it is ready, and forgets it on success. A job whose filter failed
 * answers 1112. */
QX_API int32_t QXDataPackageEx(PackageResultCallback callback, int32_t packageType);

/* Runs a job of type 7, 23 or 28 to 32 from request to callback. Any other type answers 0 and does nothing.
 * `length` only has to be non-zero. */
QX_API int32_t QXDataPackageNew(const char* request, int32_t length, PackageResultCallback callback);

/* Asks the running jobs to stop. Jobs of QXDataFilter stay stopped until the next InitQXDataPackage. */
QX_API void QXDataPackageStop(void);

#ifdef __cplusplus
}
#endif

#endif /* QX_DATA_PACKAGE_SDK_H */
