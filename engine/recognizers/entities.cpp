#include "engine/recognizer.h"

namespace nimbrel::engine {

// Names, locations and institutions are not recognised yet.
void add_entity_recognizers(RecognizerList&) {}

}  // namespace nimbrel::engine
