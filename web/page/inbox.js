// How the page hands the core a text: copied into one of the core's inboxes
// (web/inbox.h), as much as it holds, never onto the core's stack as a
// "string", which a long text once overran. The core is handed how many bytes
// came and 1 when the text went on past the room; it refuses such a text
// whole. The build puts this before the core's loader, for the page and its
// workers.
function inboxWriter(core, room, size) {
  const encoder = new TextEncoder();
  return (text) => {
    const bytes = encoder.encode(text);
    const written = Math.min(bytes.length, size);
    // The core's memory taken afresh: it may have grown since, and with
    // threads it is shared, which not every encoder writes into.
    core.HEAPU8.set(bytes.subarray(0, written), room);
    return [written, bytes.length > size ? 1 : 0];
  };
}
