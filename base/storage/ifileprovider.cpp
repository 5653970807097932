/*
 * Gives IFileProvider's defaulted destructor its definition outside the class.
 */
#include "base/storage/ifileprovider.h"

IFileProvider::~IFileProvider() = default;
