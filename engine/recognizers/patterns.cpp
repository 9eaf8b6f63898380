#include "engine/recognizer.h"

namespace nimbrel::engine {

void add_pattern_recognizers(RecognizerList&) {}

}  // namespace nimbrel::engine
