/* A small host: runs one request file and saves the result.
 *
 *   qxhost filter|new REQUEST RESULT LOG_FOLDER CONFIG_FOLDER
 *
 * "filter" takes the road of QXDataFilter and QXDataPackage, "new" that of QXDataPackageNew. */
#include <QXDataPackageSDK.h>
#include <stdio.h>
#include <string.h>

static const char* result_path;
static int save_failed;

/* The text is only lent, so it is saved before the callback returns. */
static int32_t SaveResult(int32_t kind, const char* text, int32_t length) {
  FILE* file = fopen(result_path, "wb");
  save_failed = file == NULL || fwrite(text, 1, (size_t)length, file) != (size_t)length;
  if (file != NULL && fclose(file) != 0) save_failed = 1;
  printf("kind %d in %s, ", (int)kind, save_failed ? "no file" : result_path);
  return 0;
}

/* Answers the length of the text, or 0 when the file cannot be read or does not fit. */
static int32_t ReadRequest(const char* path, char* text, size_t size) {
  FILE* file = fopen(path, "rb");
  if (file == NULL) return 0;
  const size_t length = fread(text, 1, size, file);
  fclose(file);
  if (length == size) return 0;
  text[length] = '\0';
  return (int32_t)length;
}

int main(int argc, char** argv) {
  static char request[1 << 20];
  if (argc != 6 || (strcmp(argv[1], "filter") != 0 && strcmp(argv[1], "new") != 0)) {
    fprintf(stderr, "usage: qxhost filter|new REQUEST RESULT LOG_FOLDER CONFIG_FOLDER\n");
    return 2;
  }
  const int32_t length = ReadRequest(argv[2], request, sizeof request);
  if (length == 0) {
    fprintf(stderr, "qxhost: cannot read %s\n", argv[2]);
    return 2;
  }
  result_path = argv[3];

  int32_t answer;
  InitQXDataPackage(argv[4], argv[5]);
  if (strcmp(argv[1], "new") == 0) {
    answer = QXDataPackageNew(request, length, SaveResult);
  } else {
    answer = QXDataFilter(request, length);
    if (answer == QX_OK) answer = QXDataPackage(SaveResult);
  }
  printf("answer %d\n", (int)answer);
  return answer == QX_OK && !save_failed ? 0 : 1;
}
