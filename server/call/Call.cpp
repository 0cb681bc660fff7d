/*
 * Turns form-encoded text into a request's parameters and reads them back as checked text or
 * numbers. addForm() stores the decoded pairs without judging them. A value is checked only when
 * text() is asked for it, and number() goes through text(), so both refuse a bad one with
 * badRequest.
 */
#include "server/call/Call.h"

#include <charconv>

namespace server {
namespace {

// The HTTP library has a form parser too, but it refuses forms above 8 KB and loses the order of repeated pairs.
std::string decode(std::string_view text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned byte = 0;
        const char* digits = text.data() + i + 1;
        // Only a "%" with two hex digits after it is decoded: "%2B" gives "+", while "100%" and
        // "%4x" stay as they are.
        if (text[i] == '%' && i + 2 < text.size() && std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
            result += static_cast<char>(byte);
            i += 2;
        } else {
            result += text[i] == '+' ? ' ' : text[i];
        }
    }
    return result;
}

}  // namespace

void Call::addForm(std::string_view form) {
    while (!form.empty()) {
        const std::string_view pair = form.substr(0, form.find('&'));
        form.remove_prefix(std::min(form.size(), pair.size() + 1));
        const std::size_t equals = pair.find('=');
        // Splitting comes before decoding, so "%26" or "%3D" inside a value cannot cut it. "a=b=c"
        // gives a the value "b=c", and a pair without "=" is dropped.
        if (equals != std::string_view::npos) params[decode(pair.substr(0, equals))] = decode(pair.substr(equals + 1));
    }
}

const std::string& Call::text(std::string_view name, std::size_t maxLength) const {
    static const std::string missing;
    const auto found = params.find(name);
    if (found == params.end()) return missing;
    if (found->second.size() > maxLength || found->second.find('\0') != std::string::npos) throw refusal::badRequest;
    return found->second;
}

std::int64_t Call::number(std::string_view name) const {
    const std::string& digits = text(name);
    if (digits.empty()) return 0;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // "12a", " 5" and a number beyond 64 bits are refused; "-5" passes.
    if (error != std::errc() || end != digits.data() + digits.size()) throw refusal::badRequest;
    return value;
}

bool Call::isVietnamese() const {
    // Reads params directly, so an overlong value raises no refusal here. "vi-VN" counts as well
    // as "vi".
    const auto found = params.find("lang");
    return found != params.end() && found->second.starts_with("vi");
}

Reply Reply::raw(std::string contentType, std::string body) {
    Reply reply;
    reply.rawType = std::move(contentType);
    reply.rawBody = std::move(body);
    return reply;
}

}  // namespace server
