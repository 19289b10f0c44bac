#pragma once
#include <string>
#include <vector>

// The values the download reads from the header lines of a response.
// Header names match without regard to case (as HTTP defines them), with or
// without blanks after the colon; where several lines match, the last one
// counts unless said otherwise. Words are separated by blanks.
namespace tb {

// kind 1: the login schemes of every "Proxy-Authenticate:" line (the first
//         word of its value), joined by "," in line order;
// kind 2: the total size: the part after "/" of the second word of the
//         "Content-Range:" value; without that line the first word of
//         "Content-Length:"; "0" when neither is there;
// kind 3: the range start: the part before "-" of that Content-Range word;
//         "0" when it is "*" or there is no such line;
// kind 4: the value of "Last-Modified:";
// kind 5: the first cookie: the value of the first "Set-Cookie:" line up to
//         its first ";";
// kind 6: the NTLM challenge: what follows the first "NTLM " in the whole
//         header up to the end of that line;
// kind 7: the first word of "Connection:", else of "Proxy-Connection:";
// kind 8: the first word of "Location:".
// Empty when absent, unless said otherwise.
std::string HeaderValue(const std::vector<std::string>& lines, int kind);

// The value of the last line of that name (blanks around it removed);
// false when there is none.
bool header_field(const std::vector<std::string>& lines, const std::string& name,
                  std::string& value);

// Splits the header text (without its closing empty line) at CR LF.
std::vector<std::string> split_header_lines(const std::string& text);

}  // namespace tb
