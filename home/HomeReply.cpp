/*
 * Reads the error code out of a failed request's reply.
 */
#include "home/HomeReply.h"

USING_NS_CC;

namespace home {

int replyErrcode(CCObject* reply) {
    return ServerReply::errorCode(reply, ServerReply::kNotAReply, ServerReply::Reading::FilledText);
}

}  // namespace home
