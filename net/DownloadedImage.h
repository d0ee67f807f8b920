#pragma once
// Pictures the game fetches from the servers' addresses (notice pages, the first-pay offer): where
// each is kept, and whether the copy on disk is the one the server describes.
#include <string>

namespace downloaded {
// The folder of the writable directory that holds them.
std::string imagesDirectory();
// Where the picture of an address is kept: the address's last part, reduced to safe characters,
// inside the images folder; no address can name a file anywhere else.
std::string imagePathForUrl(const std::string& url);
// The file exists, is not empty, and its MD5 is the given lower-case hexadecimal digest.
bool fileHasDigest(const std::string& path, const std::string& digest);
}  // namespace downloaded
