// The one place where text from the inputs becomes markup in the HTML report:
// names, terms and paths are escaped here and nowhere else, and the run's
// JSON is made safe to stand inside a <script> element.
#pragma once

#include <string>
#include <string_view>

namespace ppi {

// Appends `text` as HTML character data that is also safe inside a quoted
// attribute value: & < > " ' become character references. Bytes that are
// not valid UTF-8, and control characters other than tab and line feed,
// become U+FFFD, so the page stays valid UTF-8 whatever a name holds.
void append_html_text(std::string& out, std::string_view text);

// The same, returned.
std::string html_text(std::string_view text);

// JSON text made safe inside <script type="application/json">: every < > &
// becomes its \u escape. Those bytes can only stand inside JSON strings, where
// the escape means the same character, so JSON.parse reads the same document,
// and no "</script" or "<!--" can end or bend the element.
std::string json_for_script(std::string_view json);

// A data: URL that holds `bytes` exactly, safe inside a quoted attribute:
// every byte but letters, digits and - . _ ~ ! $ * + , ; = : @ / ( ) is
// percent-encoded (so are & < > " ' % # and every byte above 0x7F).
std::string data_url(std::string_view media_type, std::string_view bytes);

// Appends `text` as one segment of a URL's path, safe inside a quoted
// attribute: every byte but letters, digits and - . _ ~ is percent-encoded.
void append_url_segment(std::string& out, std::string_view text);

}  // namespace ppi
