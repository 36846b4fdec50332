/*
 * Searches, grows, shrinks and copies the tree through a header node owned by each tree: its
 * parent link is the root, its left link the smallest node and its right link the largest, so
 * begin and end need no search. An insertion descends by point comparisons to a parent, _Insert
 * hangs a red node there and recolours or rotates upwards. Erasing relinks nodes and repairs the
 * black count from the gap. Both change shape through _Rotate alone. Whatever adds or removes a
 * node must also keep the header's three links and the size in step.
 */
#include "vandu_tplgy/iges_ptverttree.h"

#include "vandu_tplgy/iges_vertextag.h"

using Node = KIVOIgesPtVertTree::Node;

KIVOIgesPtVertTree::Node* KIVOIgesPtVertTree::_Nil = nullptr;
int KIVOIgesPtVertTree::_Nilrefs = 0;

void KIVOIgesPtVertTree::iterator::_Inc() noexcept {
    // With a right subtree the successor is that subtree's smallest node; otherwise it is the
    // first ancestor reached by climbing out of a left subtree.
    if (m_node->right != _Nil) {
        m_node = minNode(m_node->right);
        return;
    }
    Node* up = m_node->parent;
    while (m_node == up->right) {
        m_node = up;
        up = up->parent;
    }
    // Climbing from the largest node through a root without right subtree
    // ends on the header, whose parent is that root: stay on the header.
    if (m_node->right != up) m_node = up;
}

void KIVOIgesPtVertTree::iterator::_Dec() noexcept {
    // The header is the only red node that is its own grandparent.
    if (m_node->color == Red && m_node->parent->parent == m_node) {
        // Stepping back from the end lands on the largest node, which the header's right link
        // holds. The colour test above is needed because the root, too, is its own grandparent,
        // but it is black.
        m_node = m_node->right;
    } else if (m_node->left != _Nil) {
        m_node = maxNode(m_node->left);
    } else {
        Node* up = m_node->parent;
        while (m_node == up->left) {
            m_node = up;
            up = up->parent;
        }
        m_node = up;
    }
}

KIVOIgesPtVertTree::KIVOIgesPtVertTree(bool multipleKeys) : m_header(nullptr), m_multi(multipleKeys), m_size(0) {
    _Init();
}

KIVOIgesPtVertTree::KIVOIgesPtVertTree(const KIVOIgesPtVertTree& other)
    : m_header(nullptr), m_multi(other.m_multi), m_size(0) {
    _Init();
    try {
        _Copy(other);
    } catch (...) {
        // _Copy links the new nodes to the header only once all are made, so the tree is still
        // empty here and freeing the header and the sentinel count is enough.
        _Tidy();  // the destructor does not run for a constructor that throws
        throw;
    }
}

KIVOIgesPtVertTree& KIVOIgesPtVertTree::operator=(const KIVOIgesPtVertTree& other) {
    // Without this test a self-assignment would erase the nodes it is about to copy.
    if (this == &other) return *this;
    // The old nodes go first, so a _Copy that throws leaves this tree empty, not with its former
    // content.
    erase(begin(), end());
    m_multi = other.m_multi;
    _Copy(other);
    return *this;
}

KIVOIgesPtVertTree::~KIVOIgesPtVertTree() {
    erase(begin(), end());
    _Tidy();
}

void KIVOIgesPtVertTree::_Tidy() noexcept {
    delete m_header;
    m_header = nullptr;
    _Unrefnil();
}

void KIVOIgesPtVertTree::_Unrefnil() noexcept {
    if (--_Nilrefs == 0) {
        delete _Nil;
        _Nil = nullptr;
    }
}

void KIVOIgesPtVertTree::_Init() {
    if (!_Nil) {
        _Nil = new Node;
        _Nil->color = Black;
    }
    ++_Nilrefs;
    try {
        // The sentinel as the header's parent makes root() equal _Nil, which is how an empty tree
        // is recognised. The count was raised just before, so a failed allocation has to give it
        // back.
        m_header = _Buynode(_Nil, Red);
    } catch (...) {
        _Unrefnil();
        throw;
    }
    // Both links point at the header itself, so begin() equals end() while nothing is held.
    m_header->left = m_header->right = m_header;
    m_size = 0;
}

Node* KIVOIgesPtVertTree::_Buynode(Node* parent, ColorType color) {
    Node* node = new Node;
    node->left = node->right = _Nil;
    node->parent = parent;
    node->color = color;
    return node;
}

Node* KIVOIgesPtVertTree::minNode(Node* node) noexcept {
    while (node->left != _Nil) node = node->left;
    return node;
}

Node* KIVOIgesPtVertTree::maxNode(Node* node) noexcept {
    while (node->right != _Nil) node = node->right;
    return node;
}

std::pair<KIVOIgesPtVertTree::iterator, bool> KIVOIgesPtVertTree::insert(const PointPair& pair) {
    Node* parent = m_header;
    bool wentLeft = true;
    for (Node* at = root(); at != _Nil;) {
        parent = at;
        // Equivalent points go to the right, after those held already.
        wentLeft = pair.point < at->value.point;
        at = wentLeft ? at->left : at->right;
    }
    if (m_multi) return {iterator(_Insert(_Nil, parent, pair)), true};
    iterator neighbour(parent);
    // After a last step to the left, an equivalent point can sit just before the parent, so the
    // predecessor is tested instead. With x values 1 (root) and 3 held, adding 1 goes right at 1
    // and left at 3; stepping back from 3 finds 1, which is not less than 1, and the pair is
    // refused. If the parent is the first node, or the tree is empty, there is no predecessor and
    // the pair goes in.
    if (wentLeft) {
        if (neighbour == begin()) return {iterator(_Insert(_Nil, parent, pair)), true};
        --neighbour;
    }
    if (neighbour.node()->value.point < pair.point) return {iterator(_Insert(_Nil, parent, pair)), true};
    return {neighbour, false};
}

Node* KIVOIgesPtVertTree::_Insert(Node* child, Node* parent, const PointPair& pair) {
    // The node is allocated before any link or the size changes, so a failed allocation leaves the
    // tree as it was.
    Node* added = _Buynode(parent, Red);
    added->value = pair;
    ++m_size;
    if (parent == m_header || child != _Nil || pair.point < parent->value.point) {
        parent->left = added;
        // For the first node, parent->left is already the header's smallest link; root and largest
        // remain to be set.
        if (parent == m_header) {
            m_header->parent = added;
            m_header->right = added;
        } else if (parent == m_header->left) {
            m_header->left = added;
        }
    } else {
        parent->right = added;
        if (parent == m_header->right) m_header->right = added;
    }
    // Two reds in a row are the only rule a new red node can break. The root test comes first
    // because the root's parent is the red header. A red parent is never the root, so the
    // grandparent is a real node. Adding x values 1, 2, 3 in turn puts red 3 under red 2: 2 turns
    // black, 1 turns red, and the rotation leaves 2 as root over 1 and 3.
    for (Node* x = added; x != root() && x->parent->color == Red;) {
        // `near` is the side of the grandparent that the parent hangs on.
        Node* grand = x->parent->parent;
        const Side near = x->parent == grand->left ? &Node::left : &Node::right;
        const Side far = near == &Node::left ? &Node::right : &Node::left;
        Node* uncle = grand->*far;
        // A red uncle allows recolouring alone, but the grandparent, now red, may clash with its
        // own parent, so the loop goes on from there. A missing uncle is the black sentinel and
        // takes the other branch.
        if (uncle->color == Red) {
            x->parent->color = Black;
            uncle->color = Black;
            grand->color = Red;
            x = grand;
        } else {
            // An inner grandchild is first rotated to the outside, since the single rotation below
            // would otherwise leave the two reds adjacent.
            if (x == x->parent->*far) {
                x = x->parent;
                _Rotate(x, near, far);
            }
            x->parent->color = Black;
            x->parent->parent->color = Red;
            _Rotate(x->parent->parent, far, near);
        }
    }
    root()->color = Black;
    return added;
}

Node* KIVOIgesPtVertTree::_Lbound(const iges_genpoint3& probe) const {
    Node* bound = m_header;
    for (Node* at = root(); at != _Nil;) {
        if (at->value.point < probe) {
            at = at->right;
        } else {
            // This node qualifies, but an earlier one may lie to its left. With x values 1, 2, 3
            // held and 2 as root, a probe of 2 records 2, goes to 1, then right to the sentinel,
            // and answers 2; _Ubound answers 3.
            bound = at;
            at = at->left;
        }
    }
    return bound;
}

Node* KIVOIgesPtVertTree::_Ubound(const iges_genpoint3& probe) const {
    Node* bound = m_header;
    for (Node* at = root(); at != _Nil;) {
        if (probe < at->value.point) {
            bound = at;
            at = at->left;
        } else {
            at = at->right;
        }
    }
    return bound;
}

KIVOIgesPtVertTree::iterator KIVOIgesPtVertTree::find(const iges_genpoint3& probe) const {
    Node* bound = _Lbound(probe);
    // The bound is not less than the probe; if the probe is not less than it either, the two are
    // equivalent. Holding 1 and 3, a probe of 2.5 reaches 3 and gets the end.
    if (bound == m_header || probe < bound->value.point) return end();
    return iterator(bound);
}

KIVOIgesPtVertTree::iterator KIVOIgesPtVertTree::erase(iterator at) {
    Node* doomed = at.node();
    // The successor is taken while the doomed node is still linked. It stays valid because nodes
    // are relinked, never overwritten with another's pair.
    ++at;
    Node* spliced = doomed;  // the node that leaves its place in the tree
    Node* x;                 // the child that takes the spliced node's place
    if (spliced->left == _Nil) {
        x = spliced->right;
    } else if (spliced->right == _Nil) {
        x = spliced->left;
    } else {
        spliced = minNode(spliced->right);
        x = spliced->right;
    }
    // The shared sentinel's parent is written here: the fix-up below reads
    // it before any other tree can.
    if (spliced != doomed) {
        // Two children: the successor takes the doomed node's place.
        doomed->left->parent = spliced;
        spliced->left = doomed->left;
        if (spliced == doomed->right) {
            x->parent = spliced;
        } else {
            x->parent = spliced->parent;
            spliced->parent->left = x;
            spliced->right = doomed->right;
            doomed->right->parent = spliced;
        }
        if (root() == doomed)
            m_header->parent = spliced;
        else if (doomed->parent->left == doomed)
            doomed->parent->left = spliced;
        else
            doomed->parent->right = spliced;
        spliced->parent = doomed->parent;
        // The successor takes over the colour of the place it moves to, so the doomed node now
        // carries the colour that really left the tree, and the test below reads that one.
        std::swap(spliced->color, doomed->color);
        spliced = doomed;
    } else {
        x->parent = doomed->parent;
        if (root() == doomed)
            m_header->parent = x;
        else if (doomed->parent->left == doomed)
            doomed->parent->left = x;
        else
            doomed->parent->right = x;
        // The smallest node has no left child, so the next smallest is in its right subtree or is
        // its parent. For the last node that parent is the header, which restores the empty state.
        // A node with two children is neither extreme, so the other branch skips this.
        if (m_header->left == doomed) m_header->left = doomed->right == _Nil ? doomed->parent : minNode(x);
        if (m_header->right == doomed) m_header->right = doomed->left == _Nil ? doomed->parent : maxNode(x);
    }
    // Removing a red node changes no black count. After a black one, paths through x are one black
    // short, and the loop moves that shortage up or settles it.
    if (spliced->color == Black) {
        while (x != root() && x->color == Black) {
            // `near` is the side x hangs on, its sibling on the other.
            const Side near = x == x->parent->left ? &Node::left : &Node::right;
            const Side far = near == &Node::left ? &Node::right : &Node::left;
            Node* sibling = x->parent->*far;
            // Rotating a red sibling up gives x a black sibling, which the cases below require.
            if (sibling->color == Red) {
                sibling->color = Black;
                x->parent->color = Red;
                _Rotate(x->parent, near, far);
                sibling = x->parent->*far;
            }
            if ((sibling->*near)->color == Black && (sibling->*far)->color == Black) {
                // Turning the sibling red makes its side equally short, so the shortage now
                // belongs to the parent.
                sibling->color = Red;
                x = x->parent;
            } else {
                if ((sibling->*far)->color == Black) {
                    (sibling->*near)->color = Black;
                    sibling->color = Red;
                    _Rotate(sibling, far, near);
                    sibling = x->parent->*far;
                }
                sibling->color = x->parent->color;
                x->parent->color = Black;
                (sibling->*far)->color = Black;
                _Rotate(x->parent, near, far);
                break;
            }
        }
        // A red x absorbs the missing black; at the root the shortage affects every path alike and
        // vanishes.
        x->color = Black;
    }
    delete spliced;
    --m_size;
    return at;
}

KIVOIgesPtVertTree::iterator KIVOIgesPtVertTree::erase(iterator first, iterator last) {
    if (m_size != 0 && first == begin() && last == end()) {
        // Freeing everything without rebalancing leaves the header with dangling links, so they
        // are reset right after.
        _Erase(root());
        m_header->parent = _Nil;
        m_header->left = m_header->right = m_header;
        m_size = 0;
        return end();
    }
    while (first != last) first = erase(first);
    return first;
}

void KIVOIgesPtVertTree::Clear() { erase(begin(), end()); }

void KIVOIgesPtVertTree::_Erase(Node* subtree) noexcept {
    // Recursion on the right, a loop on the left: depth stays the height.
    while (subtree != _Nil) {
        _Erase(subtree->right);
        Node* left = subtree->left;
        delete subtree;
        subtree = left;
    }
}

void KIVOIgesPtVertTree::_Copy(const KIVOIgesPtVertTree& other) {
    // Shape and colours are copied node by node, so the copy needs no point comparison and no
    // rebalancing.
    m_header->parent = _Copy(other.root(), m_header);
    m_size = other.m_size;
    if (root() != _Nil) {
        m_header->left = minNode(root());
        m_header->right = maxNode(root());
    } else {
        m_header->left = m_header->right = m_header;
    }
}

Node* KIVOIgesPtVertTree::_Copy(Node* from, Node* parent) {
    if (from == _Nil) return _Nil;
    Node* top = _Buynode(parent, from->color);
    top->value = from->value;
    try {
        top->right = _Copy(from->right, top);
        Node* below = top;
        for (from = from->left; from != _Nil; from = from->left) {
            Node* copy = _Buynode(below, from->color);
            copy->value = from->value;
            // The copy is linked before its right subtree is made, so that if this throws, _Erase
            // from the top reaches it too.
            below->left = copy;
            copy->right = _Copy(from->right, copy);
            below = copy;
        }
    } catch (...) {
        _Erase(top);
        throw;
    }
    return top;
}

void KIVOIgesPtVertTree::_Lrotate(Node* node) noexcept { _Rotate(node, &Node::left, &Node::right); }

void KIVOIgesPtVertTree::_Rrotate(Node* node) noexcept { _Rotate(node, &Node::right, &Node::left); }

// The child on `away` takes the node's place, and the node becomes that
// child's child on `toward`.
void KIVOIgesPtVertTree::_Rotate(Node* node, Side toward, Side away) noexcept {
    Node* up = node->*away;
    node->*away = up->*toward;
    // The sentinel's parent must not be touched: during an erase x may be the sentinel, and the
    // fix-up still climbs through the parent stored there.
    if (up->*toward != _Nil) (up->*toward)->parent = node;
    up->parent = node->parent;
    // The root hangs on the header's parent link; the header's left and right links are the
    // extremes, not children, so the root needs its own case.
    if (node == root())
        m_header->parent = up;
    else if (node == node->parent->*toward)
        node->parent->*toward = up;
    else
        node->parent->*away = up;
    up->*toward = node;
    node->parent = up;
}
