/*
 * The local static is built at first use, whatever the start-up order.
 */
#include "map/MapViewSeams.h"

MapViewSeams& mapViewSeams() {
    static MapViewSeams seams;
    return seams;
}
