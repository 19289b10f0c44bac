#include "net/chunked_body.h"

namespace tb {

namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool chunked_body::feed(std::string_view piece, std::string& out) {
    std::size_t i = 0;
    while (i < piece.size()) {
        char c = piece[i];
        switch (part_) {
        case part::done:
            return true;
        case part::broken:
            return false;
        case part::size: {
            int v = hex_value(c);
            if (v >= 0) {
                if (left_ >> 56) {   // no body is that large
                    part_ = part::broken;
                    return false;
                }
                left_ = left_ * 16 + std::uint64_t(v);
                digits_ = true;
            } else if (digits_ && (c == ';' || c == ' ' || c == '\t')) {
                part_ = part::extension;
            } else if (digits_ && c == '\r') {
                part_ = part::size_lf;
            } else if (digits_ && c == '\n') {
                part_ = left_ ? part::data : part::trailer_start;
            } else {
                part_ = part::broken;
                return false;
            }
            ++i;
            break;
        }
        case part::extension:
            if (c == '\r')
                part_ = part::size_lf;
            else if (c == '\n')
                part_ = left_ ? part::data : part::trailer_start;
            ++i;
            break;
        case part::size_lf:
            if (c != '\n') {
                part_ = part::broken;
                return false;
            }
            part_ = left_ ? part::data : part::trailer_start;
            ++i;
            break;
        case part::data: {
            std::size_t take = piece.size() - i;
            if (take > left_) take = std::size_t(left_);
            out.append(piece.data() + i, take);
            i += take;
            left_ -= take;
            if (left_ == 0) part_ = part::data_cr;
            break;
        }
        case part::data_cr:
            if (c == '\r') {
                part_ = part::data_lf;
            } else if (c == '\n') {
                part_ = part::size;
                digits_ = false;
            } else {
                part_ = part::broken;
                return false;
            }
            ++i;
            break;
        case part::data_lf:
            if (c != '\n') {
                part_ = part::broken;
                return false;
            }
            part_ = part::size;
            digits_ = false;
            ++i;
            break;
        case part::trailer_start:
            if (c == '\r')
                part_ = part::trailer_lf;
            else if (c == '\n')
                part_ = part::done;
            else
                part_ = part::trailer;
            ++i;
            break;
        case part::trailer:
            if (c == '\n') part_ = part::trailer_start;
            ++i;
            break;
        case part::trailer_lf:
            if (c != '\n') {
                part_ = part::broken;
                return false;
            }
            part_ = part::done;
            ++i;
            break;
        }
    }
    return part_ != part::broken;
}

}  // namespace tb
