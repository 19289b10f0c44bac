#include "core/base/string_list.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

#include "core/base/lang.h"
#include "core/base/messages.h"

namespace tb {

namespace {

// The Russian collation, ignoring case (secondary strength) or not.
icu::Collator* collator(bool case_sensitive) {
    static const auto make = [](icu::Collator::ECollationStrength strength) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale("ru"), status));
        if (U_FAILURE(status)) return std::unique_ptr<icu::Collator>();
        c->setStrength(strength);
        return c;
    };
    static std::unique_ptr<icu::Collator> plain = make(icu::Collator::SECONDARY);
    static std::unique_ptr<icu::Collator> exact = make(icu::Collator::TERTIARY);
    return case_sensitive ? exact.get() : plain.get();
}

const char* text_of(const char* russian, const char* english) {
    return lang_russian() ? russian : english;
}

}  // namespace

int tslst::compare(const std::string& a, const std::string& b) const {
    const int bytes = a.compare(b) < 0 ? -1 : a == b ? 0 : 1;
    icu::Collator* c = collator(case_sensitive_);
    if (!c) return bytes;
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r = c->compareUTF8(a, b, status);
    if (U_FAILURE(status)) return bytes;
    if (r == UCOL_EQUAL) return case_sensitive_ ? bytes : 0;
    return r == UCOL_LESS ? -1 : 1;
}

void tslst::check_index(std::size_t index, bool allow_end) const {
    if (index < lines_.size() || (allow_end && index == lines_.size())) return;
    raise_error(text_of("Индекс строки списка вне диапазона (", "List index out of bounds (") +
                std::to_string(index) + ")");
}

void tslst::bad_object(std::size_t index) const {
    raise_error(text_of("Объект строки списка другого типа (", "List object of another type (") +
                std::to_string(index) + ")");
}

std::size_t tslst::add(const std::string& text, std::any object) {
    if (!sorted_) {
        lines_.push_back({text, std::move(object)});
        return lines_.size() - 1;
    }
    std::size_t index;
    if (find(text, index)) {
        if (duplicates_ == duplicates::ignore) return index;
        if (duplicates_ == duplicates::error)
            raise_error(text_of("Список не допускает повторов", "String list does not allow duplicates"));
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), {text, std::move(object)});
    return index;
}

void tslst::insert(std::size_t index, const std::string& text, std::any object) {
    if (sorted_)
        raise_error(text_of("Операция недопустима в сортированном списке",
                            "Operation not allowed on sorted list"));
    check_index(index, true);
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), {text, std::move(object)});
}

void tslst::remove(std::size_t index) {
    check_index(index);
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
}

void tslst::add_strings(const tslst& other) {
    if (&other == this) {
        const std::vector<line> copy = other.lines_;
        for (const line& l : copy) add(l.text, l.object);
        return;
    }
    for (const line& l : other.lines_) add(l.text, l.object);
}

const std::string& tslst::operator[](std::size_t index) const {
    check_index(index);
    return lines_[index].text;
}

void tslst::set(std::size_t index, const std::string& text) {
    if (sorted_)
        raise_error(text_of("Операция недопустима в сортированном списке",
                            "Operation not allowed on sorted list"));
    check_index(index);
    lines_[index].text = text;
}

const std::any& tslst::object(std::size_t index) const {
    check_index(index);
    return lines_[index].object;
}

void tslst::set_object(std::size_t index, std::any object) {
    check_index(index);
    lines_[index].object = std::move(object);
}

long tslst::index_of(const std::string& text) const {
    if (sorted_) {
        std::size_t index;
        return find(text, index) ? static_cast<long>(index) : -1;
    }
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (compare(lines_[i].text, text) == 0) return static_cast<long>(i);
    return -1;
}

bool tslst::find(const std::string& text, std::size_t& index) const {
    if (!sorted_) {
        long i = index_of(text);
        index = i < 0 ? lines_.size() : static_cast<std::size_t>(i);
        return i >= 0;
    }
    // The first of equal lines, as the list keeps duplicates together.
    auto it = std::lower_bound(lines_.begin(), lines_.end(), text,
                               [this](const line& l, const std::string& t) {
                                   return compare(l.text, t) < 0;
                               });
    index = static_cast<std::size_t>(it - lines_.begin());
    return it != lines_.end() && compare(it->text, text) == 0;
}

void tslst::set_sorted(bool on) {
    if (on && !sorted_) sort();
    sorted_ = on;
}

void tslst::sort() {
    std::stable_sort(lines_.begin(), lines_.end(),
                     [this](const line& a, const line& b) { return compare(a.text, b.text) < 0; });
}

void tslst::set_case_sensitive(bool on) {
    if (on == case_sensitive_) return;
    case_sensitive_ = on;
    if (sorted_) sort();
}

std::string tslst::text() const {
    std::string out;
    for (const line& l : lines_) {
        out += l.text;
        out += '\n';
    }
    return out;
}

void tslst::set_text(const std::string& text) {
    lines_.clear();
    std::size_t start = 0;
    const std::size_t n = text.size();
    std::vector<std::string> parts;
    while (start < n) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            parts.push_back(text.substr(start));
            break;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < n && text[start] == '\n') ++start;
    }
    for (const std::string& p : parts) add(p);
}

}  // namespace tb
