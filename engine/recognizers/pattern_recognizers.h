// The pattern recognizers, one per group; patterns.cpp registers them.
#pragma once

#include <memory>

#include "engine/recognizer.h"

namespace nimbrel::engine {

std::unique_ptr<Recognizer> make_date_recognizer();
std::unique_ptr<Recognizer> make_age_recognizer();
std::unique_ptr<Recognizer> make_identifier_recognizer();
std::unique_ptr<Recognizer> make_phone_recognizer();
std::unique_ptr<Recognizer> make_email_recognizer();
std::unique_ptr<Recognizer> make_url_recognizer();

}  // namespace nimbrel::engine
