#include "engine/recognizers/pattern_recognizers.h"

namespace nimbrel::engine {

void add_pattern_recognizers(RecognizerList& list) {
    list.push_back(make_date_recognizer());
    list.push_back(make_age_recognizer());
    list.push_back(make_identifier_recognizer());
    list.push_back(make_phone_recognizer());
    list.push_back(make_email_recognizer());
    list.push_back(make_url_recognizer());
}

}  // namespace nimbrel::engine
